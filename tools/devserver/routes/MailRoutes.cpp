#include "devserver/routes/MailRoutes.h"

namespace devserver {

void RegisterMailRoutes(RouteTable& routes) {
  routes.Add("/post/hasUnreadMail", [](RequestContext&) {
    Json data = Json::object();
    data["hasUnreadMail"] = false;
    return RouteReply::Ok(std::move(data));
  });
}

}  // namespace devserver
