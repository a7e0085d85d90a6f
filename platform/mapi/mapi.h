// Simple MAPI, as far as the program sends mail: one message with recipients and a text body.
#pragma once

#include "platform/win32/win32_types.h"

typedef uintptr_t LHANDLE;
typedef uintptr_t ULONG_PTR;
typedef ULONG FLAGS;

#define MAPI_ORIG 0
#define MAPI_TO 1
#define MAPI_CC 2
#define MAPI_BCC 3
#define MAPI_LOGON_UI 0x00000001
#define MAPI_DIALOG 0x00000008
#define SUCCESS_SUCCESS 0
#define MAPI_E_FAILURE 2
#define MAPI_E_INSUFFICIENT_MEMORY 5
#define MAPI_E_INVALID_RECIPS 25
#define MAPI_E_NOT_SUPPORTED 26

struct MapiRecipDesc {
    ULONG ulReserved;
    ULONG ulRecipClass;
    LPSTR lpszName;
    LPSTR lpszAddress;
    ULONG ulEIDSize;
    LPVOID lpEntryID;
};

struct MapiFileDesc {
    ULONG ulReserved;
    ULONG flFlags;
    ULONG nPosition;
    LPSTR lpszPathName;
    LPSTR lpszFileName;
    LPVOID lpFileType;
};

struct MapiMessage {
    ULONG ulReserved;
    LPSTR lpszSubject;
    LPSTR lpszNoteText;
    LPSTR lpszMessageType;
    LPSTR lpszDateReceived;
    LPSTR lpszConversationID;
    FLAGS flFlags;
    MapiRecipDesc *lpOriginator;
    ULONG nRecipCount;
    MapiRecipDesc *lpRecips;
    ULONG nFileCount;
    MapiFileDesc *lpFiles;
};

typedef ULONG (*LPMAPISENDMAIL)(LHANDLE session, ULONG_PTR uiParam, MapiMessage *message, FLAGS flags, ULONG reserved);

// Sends one message; one implementation per target (platform/mapi/sdl/send_mail_<target>.cpp). On Linux
// it hands the message to the system's mail submission program (sendmail -oi -t, or the program named by
// EGGCATCH_SENDMAIL), the body as quoted-printable text in code page 1250, and gives up after a few seconds;
// the window's messages are dispatched meanwhile. Attachments are not supported.
ULONG MAPISendMail(LHANDLE session, ULONG_PTR uiParam, MapiMessage *message, FLAGS flags, ULONG reserved);
