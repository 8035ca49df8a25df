// The slots the screens fill for their dialogs.
#include "dialogs/dialog_hosts.hpp"

DialogHosts g_DialogHosts;
