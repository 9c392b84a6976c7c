#pragma once

// Ids of the resources and of the dialog controls, shared by the resource script and the code.
// The help texts of the string table are keyed by the control ids.

#define IDD_CONFIGURE 101
#define IDI_SAVER 102
#define IDD_ABOUT 104

#define IDC_NAME 1001
#define IDC_SAVE 1002
#define IDC_VISIBILITY_RANGE 1003
#define IDC_PANIC_NUMBER 1004
#define IDC_CROWD_NUMBER 1005
#define IDC_CONSIDERED_NUMBER 1006
#define IDC_TOTAL_NUMBER 1007
#define IDC_ROTATION_SPEED 1008
#define IDC_NORMAL_SPEED 1009
#define IDC_PANIC_SPEED 1010
#define IDC_CROWD_SPEED 1011
#define IDC_ACCELERATION 1012
#define IDC_DECELERATION 1013
#define IDC_PREVIEW 1014
#define IDC_ABOUT_TEXT 1019
#define IDC_ABOUT 1020
