// The framework's registered window messages. The core registers them with
// the platform when it loads, in the order below, so that every process of
// the user, also one that does not link the core, gets the same number for
// the same name. A number is 0 when the platform could not register it.
#pragma once

extern const unsigned int KEL_EDIT_DONE;
extern const unsigned int KEL_SHELL_OK;
extern const unsigned int KEL_SHELL_CANCEL;
extern const unsigned int KEL_REBOUND_NOTIFY;
extern const unsigned int KEL_REMOTE_CLIENT_FINISHED;
extern const unsigned int KEL_GET_VIEW;
extern const unsigned int KEL_CALL_FUNCTION;
extern const unsigned int KEL_DELETE_THIS;
extern const unsigned int KEL_DELETE_THIS_POBJ;
extern const unsigned int KEL_SYNC_PROBE_DATA;
extern const unsigned int KEL_CT_DRAWHANDLES;
extern const unsigned int KEL_CT_DRAWWIRES;
extern const unsigned int KEL_CT_CLEAREDWIRES;
extern const unsigned int KEL_PROPERTYSHEET_INVALIDATE;
extern const unsigned int KEL_REMOTE_NEW_CONNECTION;
extern const unsigned int KEL_PROPERTYSHEET_DELETE;
extern const unsigned int KEL_EVENT_MESSAGE;
extern const unsigned int KEL_GET_REMOTE_THREAD;
extern const unsigned int KEL_POST_REMOTE_THREAD;
extern const unsigned int KEL_EDIT_ITEM;
