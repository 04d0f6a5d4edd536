// Resource and control ids of Tolvane, shared by the .rc template and the code.
#pragma once

#define IDD_ABOUTBOX 100
#define IDS_ABOUTBOX 101
#define IDD_ISP_DIALOG 102
#define IDR_MAINFRAME 128

#define IDM_ABOUTBOX 0x0010

#define IDC_ISP 1000
#define IDC_VERSION_CHECK 1001
#define IDC_MESSAGES 1010
#define IDC_NAND 1012
#define IDC_MASK 1013
#define IDC_ROM 1014
#define IDC_NORMAL 1015
#define IDC_CHIP728 1019
#define IDC_CHIP726 1020
#define IDC_CHIP721 1021
