/*
 * Checks a registry that maps an interface type to one instance, both as an Installer object and
 * through the static MainInstaller. An instance is bound under its interface, found again with
 * Resolve, which throws when nothing is bound, or TryResolve, which reports it, and removed with
 * Clean. The registry holds plain pointers to the tests' local objects, so a binding in the static
 * one has to be removed before its test returns.
 */
#include "pellum/services/Installer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using pellum::Installer;
using pellum::MainInstaller;

struct IGreeter {
  virtual ~IGreeter() = default;
  virtual std::string Greet() const = 0;
};
struct Greeter final : IGreeter {
  std::string Greet() const override { return "hi"; }
};
struct IDisposable {
  virtual ~IDisposable() = default;
  virtual void Dispose() = 0;
};
struct Disposable final : IDisposable {
  int disposed = 0;
  void Dispose() override { ++disposed; }
};

// Returns the message of an invalid_argument, or a marker text if nothing was thrown. Any other
// exception type passes through and fails the test.
template <class F>
std::string ErrorText(F&& f) {
  try {
    f();
  } catch (const std::invalid_argument& e) {
    return e.what();
  }
  return "<no error>";
}

TEST(InstallerTest, BindResolveCleanRoundTrip) {
  Installer installer;
  Greeter greeter;
  installer.Bind<IGreeter>(&greeter);
  EXPECT_EQ(installer.Resolve<IGreeter>(), &greeter);
  IGreeter* found = nullptr;
  EXPECT_TRUE(installer.TryResolve(found));
  EXPECT_EQ(found, &greeter);

  EXPECT_TRUE(installer.Clean<IGreeter>());
  EXPECT_FALSE(installer.Clean<IGreeter>());
  EXPECT_FALSE(installer.TryResolve(found));
  // The failed lookup also overwrites the pointer, which still held the greeter from before.
  EXPECT_EQ(found, nullptr);
  EXPECT_EQ(ErrorText([&] { installer.Resolve<IGreeter>(); }), "The type IGreeter is not binded");

  // Bind, Clean, Bind succeeds again.
  EXPECT_NO_THROW(installer.Bind<IGreeter>(&greeter));
  EXPECT_EQ(installer.Resolve<IGreeter>()->Greet(), "hi");
}

TEST(InstallerTest, RefusesConcreteTypesAndDuplicateBindings) {
  Installer installer;
  Greeter first, second;
  EXPECT_EQ(ErrorText([&] { installer.Bind<Greeter>(&first); }),
            "Cannot bind Greeter because Greeter is not an interface");
  // The refused Bind left no entry behind, and TryResolve accepts a concrete type without
  // throwing.
  Greeter* none = nullptr;
  EXPECT_FALSE(installer.TryResolve(none));

  installer.Bind<IGreeter>(&first);
  EXPECT_THROW(installer.Bind<IGreeter>(&second), std::invalid_argument);
  EXPECT_EQ(installer.Resolve<IGreeter>(), &first);  // the first binding stays
}

TEST(InstallerTest, AnEmptyInstanceIsABinding) {
  Installer installer;
  installer.Bind<IGreeter>(nullptr).Bind<IDisposable>(nullptr);  // chained
  // Starting from a non-null pointer proves that the null was written by TryResolve.
  Greeter sentinel;
  IGreeter* found = &sentinel;
  EXPECT_TRUE(installer.TryResolve(found));
  EXPECT_EQ(found, nullptr);
  EXPECT_EQ(installer.Resolve<IGreeter>(), nullptr);
}

TEST(MainInstallerTest, CleanDisposeDisposesThenRemoves) {
  Disposable service;
  MainInstaller::Bind<IDisposable>(&service);
  EXPECT_TRUE(MainInstaller::CleanDispose<IDisposable>());
  EXPECT_EQ(service.disposed, 1);
  EXPECT_EQ(MainInstaller::TryResolve<IDisposable>(), nullptr);

  // Unbound: fails before anything is disposed.
  EXPECT_EQ(ErrorText([] { MainInstaller::CleanDispose<IDisposable>(); }), "The type IDisposable is not binded");
  EXPECT_EQ(service.disposed, 1);
}

}  // namespace
