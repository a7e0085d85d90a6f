// Modal dialog boxes built from a dialog template, with the control kinds the program's dialogs use:
// group boxes, labels, drop-down combo boxes, auto radio buttons and push buttons.
#pragma once

#include "platform/win32/win32_ui.h"

typedef INT_PTR (*DLGPROC)(HWND, UINT, WPARAM, LPARAM);

// Dialog styles (as the template states them; the dialog is always modal and centred)
#define DS_MODALFRAME 0x80u
#define DS_SETFONT 0x40u
#define DS_CENTER 0x0800u
#define WS_GROUP 0x00020000u
#define CBS_DROPDOWNLIST 0x0003u
#define BS_CENTER 0x0300u

// Combo box messages, notifications and results
#define CB_ADDSTRING 0x0143
#define CB_GETCOUNT 0x0146
#define CB_GETCURSEL 0x0147
#define CB_GETLBTEXT 0x0148
#define CB_GETLBTEXTLEN 0x0149
#define CB_RESETCONTENT 0x014B
#define CB_SETCURSEL 0x014E
#define CB_GETITEMDATA 0x0150
#define CB_SETITEMDATA 0x0151
#define CB_ERR (-1)
#define CBN_SELENDOK 9

// Button messages and notifications
#define BM_GETCHECK 0x00F0
#define BM_SETCHECK 0x00F1
#define BST_UNCHECKED 0
#define BST_CHECKED 1
#define BN_CLICKED 0

enum DialogControlKind { DLGC_GROUPBOX, DLGC_LABEL, DLGC_COMBOBOX, DLGC_RADIOBUTTON, DLGC_PUSHBUTTON };

// One control of a template; positions and sizes in dialog units. Id -1 is a static control.
struct DialogControlTemplate {
    DialogControlKind kind;
    int id;
    LPCSTR text;
    short x, y, cx, cy;
    DWORD style;
};

struct DialogTemplate {
    LPCSTR caption;
    DWORD style;
    short cx, cy;
    WORD fontSize;
    LPCSTR fontName;
    const DialogControlTemplate *controls;
    int controlCount;
};

void RegisterDialogResource(WORD id, const DialogTemplate *dialogTemplate);

INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC dialogProc, LPARAM initParam);
BOOL EndDialog(HWND dialog, INT_PTR result);
HWND GetDlgItem(HWND dialog, int id);
BOOL EnableWindow(HWND window, BOOL enable);
BOOL IsWindowEnabled(HWND window);
BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId);
UINT IsDlgButtonChecked(HWND dialog, int id);

// What a user does to a dialog, as the dialog reports it to its procedure: choosing a combo box item
// (CBN_SELENDOK) and clicking a button (an auto radio button checks itself and clears its group first).
void DialogUserSelect(HWND dialog, int comboId, int index);
void DialogUserClick(HWND dialog, int buttonId);

// Test hook: while set, modal dialogs show no window and the driver acts as the user on every pass of the
// dialog's loop, until the dialog ends. Null gives the dialogs back to the user.
class IDialogDriver {
public:
    virtual void Drive(HWND dialog) = 0;

protected:
    ~IDialogDriver() = default;
};
void SetDialogDriver(IDialogDriver *driver);

// Test hook: while set, message boxes show no window; the owner's messages are dispatched once and the driver
// answers for the user. Null gives the boxes back to the user.
class IMessageBoxDriver {
public:
    virtual int Answer(HWND owner, LPCSTR text, LPCSTR caption, UINT type) = 0;

protected:
    ~IMessageBoxDriver() = default;
};
void SetMessageBoxDriver(IMessageBoxDriver *driver);

#define DialogBoxParam DialogBoxParamA
