/*
 * Starts the replaceable message box pointer at the system's own MessageBoxA.
 */
#include "message_box.h"

namespace saver {

MessageBoxFunction showMessageBox = MessageBoxA;

}  // namespace saver
