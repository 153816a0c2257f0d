/*
 * Checks that type names lose their own namespace but keep that of template arguments, and that an
 * object's name follows its dynamic type.
 */
#include "pellum/services/TypeName.h"

#include <gtest/gtest.h>

#include <map>

namespace outer::inner {
struct Widget {
  // Makes the class polymorphic, without which typeid sees only the static type.
  virtual ~Widget() = default;
};
struct Gadget : Widget {};
template <class T>
struct Box {};
}  // namespace outer::inner

TEST(TypeNameTest, NamesAreUnqualifiedClassNames) {
  EXPECT_EQ(pellum::TypeName<outer::inner::Widget>(), "Widget");
  EXPECT_EQ(pellum::TypeName<int>(), "int");
  EXPECT_EQ(pellum::TypeName<outer::inner::Box<outer::inner::Widget>>(), "Box<outer::inner::Widget>");
  outer::inner::Gadget gadget;
  const outer::inner::Widget& asBase = gadget;
  EXPECT_EQ(pellum::TypeNameOf(asBase), "Gadget");
}
