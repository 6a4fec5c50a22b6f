// The class library's root classes: CObject with its run-time classes (the
// class's name, base and the function that makes an object of it, through
// which classes are created by name), and CCmdTarget, the owner of a message
// map: a table from window messages, commands and notifications to member
// functions, chained to the base class's table.
//
// Run-time classes. DECLARE_DYNAMIC / IMPLEMENT_DYNAMIC give a class its
// CRuntimeClass `class<Name>`; DECLARE_DYNCREATE / IMPLEMENT_DYNCREATE also
// let it be made by name. Each such class joins, when its module starts, the
// class list of the module state current then (the module's own, see
// afx_module.hpp), so that a search of the module states finds it.
//
// Message maps. A class that handles messages writes DECLARE_MESSAGE_MAP() in
// its declaration and, in its source:
//
//     BEGIN_MESSAGE_MAP(CMyWnd, CWnd)
//         ON_WM_SIZE()
//         ON_MESSAGE(WM_USER + 1, OnPrivate)
//         ON_NOTIFY_REFLECT(NM_CLICK, OnClick)
//     END_MESSAGE_MAP()
//
// The entry macros (afx_wnd.hpp) name the handler with its exact signature,
// so a handler of the wrong shape does not compile. A map is searched from
// the class itself to its bases; the first entry that matches handles the
// message.
#pragma once

#include <platform/types.hpp>

#include <cstring>

class CArchive;
class CObject;
class CCmdTarget;

// A list threaded through a pointer member of its elements, as the class
// library keeps its run-time classes and libraries. It owns nothing.
template <class T, T* T::*Next>
class TwSimpleList {
public:
    T* GetHead() const { return m_pHead; }
    operator T*() const { return m_pHead; }
    BOOL IsEmpty() const { return m_pHead == nullptr; }
    T* GetNext(T* element) const { return element->*Next; }
    void AddHead(T* element)
    {
        element->*Next = m_pHead;
        m_pHead = element;
    }
    void AddTail(T* element)
    {
        element->*Next = nullptr;
        T** at = &m_pHead;
        while (*at)
            at = &((*at)->*Next);
        *at = element;
    }
    BOOL Remove(T* element)
    {
        for (T** at = &m_pHead; *at; at = &((*at)->*Next)) {
            if (*at == element) {
                *at = element->*Next;
                element->*Next = nullptr;
                return TRUE;
            }
        }
        return FALSE;
    }

    T* m_pHead { nullptr };
};

struct CRuntimeClass {
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;
    // Null for a class that cannot be made by name.
    CObject* (*m_pfnCreateObject)();
    CRuntimeClass* (*m_pfnGetBaseClass)();
    // The next class of the module state's list.
    CRuntimeClass* m_pNextClass;

    // A new object of the class, or null when the class cannot be made by
    // name or the allocation throws.
    CObject* CreateObject();
    BOOL IsDerivedFrom(const CRuntimeClass* base) const;
};

using CRuntimeClassList = TwSimpleList<CRuntimeClass, &CRuntimeClass::m_pNextClass>;

// Joins a run-time class to the class list of the module state current at
// construction; IMPLEMENT_DYNAMIC and IMPLEMENT_DYNCREATE make one for each
// class. The class stays listed for the life of its module.
struct AFX_CLASSINIT {
    explicit AFX_CLASSINIT(CRuntimeClass* newClass);
};

#define RUNTIME_CLASS(class_name) (class_name::GetThisClass())

#define DECLARE_DYNAMIC(class_name)                \
protected:                                         \
    static CRuntimeClass* _GetBaseClass();         \
                                                   \
public:                                            \
    static CRuntimeClass class##class_name;        \
    static CRuntimeClass* GetThisClass();          \
    virtual CRuntimeClass* GetRuntimeClass() const;

#define DECLARE_DYNCREATE(class_name) \
    DECLARE_DYNAMIC(class_name)       \
    static CObject* CreateObject();

#define TW_IMPLEMENT_RUNTIMECLASS_ONLY(class_name, base_class_name, create)                              \
    CRuntimeClass* class_name::_GetBaseClass() { return RUNTIME_CLASS(base_class_name); }                  \
    CRuntimeClass class_name::class##class_name = {                                                          \
        #class_name, sizeof(class class_name), 0xFFFF, create, &class_name::_GetBaseClass, nullptr };        \
    CRuntimeClass* class_name::GetThisClass() { return &class_name::class##class_name; }                   \
    CRuntimeClass* class_name::GetRuntimeClass() const { return &class_name::class##class_name; }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name)                 \
    TW_IMPLEMENT_RUNTIMECLASS_ONLY(class_name, base_class_name, nullptr) \
    static const AFX_CLASSINIT _init_##class_name(&class_name::class##class_name);

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                                   \
    CObject* class_name::CreateObject() { return new class_name; }                          \
    TW_IMPLEMENT_RUNTIMECLASS_ONLY(class_name, base_class_name, &class_name::CreateObject) \
    static const AFX_CLASSINIT _init_##class_name(&class_name::class##class_name);

class CObject {
public:
    virtual ~CObject() = default;
    virtual CRuntimeClass* GetRuntimeClass() const;
    BOOL IsKindOf(const CRuntimeClass* runtimeClass) const;
    // Writes the object when the archive stores, reads it otherwise; the root
    // has nothing to store.
    virtual void Serialize(CArchive& archive);

    static CRuntimeClass classCObject;
    static CRuntimeClass* GetThisClass();

protected:
    CObject() = default;
    // Class library objects stand for one thing each (a window, a context):
    // a copy would share it. Copy constructors of derived classes start
    // their CObject part afresh.
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;
};

// --- Message maps ---------------------------------------------------------------------------

typedef void (CCmdTarget::*AFX_PMSG)();

// Member functions of any class that derives from CCmdTarget travel in
// AFX_PMSG and are turned back into their own type by the caller that knows
// it; both forms have the same size and layout (the address and the
// adjustment of `this`).
template <class Member>
AFX_PMSG twToPmsg(Member member)
{
    static_assert(sizeof(Member) == sizeof(AFX_PMSG), "member functions of one size");
    AFX_PMSG generic;
    std::memcpy(&generic, &member, sizeof generic);
    return generic;
}
template <class Member>
Member twFromPmsg(AFX_PMSG generic)
{
    static_assert(sizeof(Member) == sizeof(AFX_PMSG), "member functions of one size");
    Member member;
    std::memcpy(&member, &generic, sizeof member);
    return member;
}

struct AFX_MSGMAP_ENTRY;
// Calls the entry's member function on the target with the message's
// arguments cracked as its signature wants them; answers whether the message
// counts as handled, with the result in `result`.
using AFX_MSGCALL = BOOL (*)(const AFX_MSGMAP_ENTRY& entry, CCmdTarget* target, WPARAM wParam, LPARAM lParam,
                             LRESULT* result);

struct AFX_MSGMAP_ENTRY {
    // The window message; for commands WM_COMMAND, for notifications
    // WM_NOTIFY, each plus WM_REFLECT_BASE when reflected to the control.
    UINT nMessage;
    // The notification code (commands: the control notification, 0 for a
    // menu or accelerator command).
    UINT nCode;
    // The range of control or command identifiers.
    UINT nID;
    UINT nLastID;
    AFX_MSGCALL pfnCall;
    AFX_PMSG pfn;
    // For a registered message: the variable that holds its number.
    const UINT* pRegistered;
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

#define DECLARE_MESSAGE_MAP()                       \
protected:                                          \
    static const AFX_MSGMAP* GetThisMessageMap();   \
    virtual const AFX_MSGMAP* GetMessageMap() const;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                  \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                             \
    {                                                                           \
        typedef theClass ThisClass;                                             \
        typedef baseClass TheBaseClass;                                         \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                                       \
    { 0, 0, 0, 0, nullptr, nullptr, nullptr }                                                   \
    };                                                                                          \
    static const AFX_MSGMAP messageMap = { &TheBaseClass::GetThisMessageMap, &_messageEntries[0] }; \
    return &messageMap;                                                                         \
    }

// The entry of the map chain that handles the message with that code and
// identifier, or null.
const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP* map, UINT message, UINT code, UINT id);

// What OnCmdMsg found when asked for the handler only (no call).
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget;
    AFX_PMSG pmf;
};

// The extra argument of OnCmdMsg for notifications.
struct NMHDR;
struct AFX_NOTIFY {
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

// The code of OnCmdMsg: the notification code in the low word and the
// message (WM_COMMAND or WM_NOTIFY, plus WM_REFLECT_BASE when reflected) in
// the high word. CN_COMMAND is the code of a menu or accelerator command.
inline constexpr int CN_COMMAND = 0;
// The code that asks a command's update handler to bring the command's item
// (a menu entry, a button, a status pane) up to date; pExtra is then the
// CCmdUI.
inline constexpr int CN_UPDATE_COMMAND_UI = 0xFFFF;

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;

    // Dispatches a command or notification through the message map: nCode
    // carries the notification code in its low word and WM_COMMAND or
    // WM_NOTIFY (each possibly plus WM_REFLECT_BASE) in its high word; for
    // notifications pExtra is an AFX_NOTIFY. With pHandlerInfo the handler is
    // only looked up and answered. Answers whether a handler took it.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    // The application's wait cursor: shown from Begin to End, counted, and
    // shown again by Restore after something else set the cursor.
    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

    static const AFX_MSGMAP* GetThisMessageMap();

protected:
    virtual const AFX_MSGMAP* GetMessageMap() const;
};
