#pragma once
// The mailbox paths. The peer keeps no mail, so "/post/hasUnreadMail" answers
// {"hasUnreadMail": false} to every signed-in account.

#include "devserver/RouteTable.h"

namespace devserver {

void RegisterMailRoutes(RouteTable& routes);

}  // namespace devserver
