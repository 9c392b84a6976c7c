// The program's one way to show a message box, replaceable by the tests.
#include "message_box.h"

namespace saver {

MessageBoxFunction showMessageBox = MessageBoxW;

}  // namespace saver
