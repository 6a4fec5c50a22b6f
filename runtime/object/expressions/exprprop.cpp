// The expression property object: the text a sheet shows and takes, the
// expression mapper it builds from an accepted text, and the stored form
// it hands back; and its class glue.
#include <exprprop.hpp>

#include <exprpars.hpp>
#include <funcel.hpp>
#include <metaobj.hpp>
#include <objectregister.hpp>
#include <table.hpp>

#include <string>

namespace {

// The key is made at the first call and kept, so no atom is created while static objects are being
// initialized.
const KelAtom& postfixKey()
{
    static const KelAtom key("Postfix Expression");
    return key;
}
const KelAtom& infixKey()
{
    static const KelAtom key("Infix Expression");
    return key;
}
const KelAtom& elementsKey()
{
    static const KelAtom key("Expression Elements");
    return key;
}

std::string textOf(const KelString& text)
{
    const char* chars = text;
    return chars ? std::string(chars) : std::string();
}

// In "  a+b " the first character kept is at 2 and the last at 4, so three are copied. A text of
// nothing but blanks is answered early, as it has no first place to count from.
std::string trimmed(const std::string& text)
{
    const char* blanks = " \t\n\v\f\r";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// The slot belongs to the caller and may be null; the object then works without remembering a
// rejected text.
void setPending(KelString* pending, const KelString& text)
{
    if (pending)
        *pending = text;
}

} // namespace

KelExpressionPropertyObject::KelExpressionPropertyObject() = default;

KelExpressionPropertyObject::KelExpressionPropertyObject(KelMetaObject* meta, KelTable* table, KelString* pendingText)
    : fMetaObject(meta), fPendingText(pendingText)
{
    // A text in the slot is one that was rejected before, so the object starts as not valid and
    // getDataString shows that text again.
    fTextIsValid = !pendingText || textOf(*pendingText).empty();
    if (table) {
        fViewMapper.setProperties(*table, nullptr, false);
        // The cast gives null when the first entry is not an expression mapper, and the members
        // below then keep their initial values.
        if (fViewMapper.fMapList.length() > 0)
            fExpressionMapper = dynamic_cast<KelExpressionMapper*>(fViewMapper.fMapList[0]);
        // The restored expression is the one held: a sheet closed without
        // a new text must give it back, not an empty one.
        if (KelExpressionMapper* mapper = fExpressionMapper) {
            fPostfixExpr = mapper->fPostfixExpr;
            fInfixExpr = mapper->fInfixExpr;
            fTypeElements = mapper->fElements;
        }
        return;
    }
    // Without a stored table a new mapping is set up between KelInteractor and the class being
    // edited, or KelObject when no class is given.
    fViewMapper.fViewName = KelAtom("KelInteractor");
    fViewMapper.fObjectName = meta ? meta->className() : KelAtom("KelObject");
    // Must come before the two sides are set, since it is what gives fExpressionMapper its mapper.
    addExpressionMapper();
    fExpressionMapper->fLeftSide = new KelTypeElement();
    fExpressionMapper->fRightSide = new KelTypeElement();
}

KelExpressionPropertyObject::KelExpressionPropertyObject(const KelExpressionPropertyObject& other)
    : KelPropertyObject(other)
    , fMetaObject(other.fMetaObject)
    , fTypeElements(other.fTypeElements)
    , fPostfixExpr(other.fPostfixExpr)
    , fInfixExpr(other.fInfixExpr)
    , fPendingText(other.fPendingText)
    , fViewMapper(other.fViewMapper)
    , fExpressionMapper(other.fExpressionMapper)
{
    fTextIsValid = other.fTextIsValid;
}

KelExpressionPropertyObject::~KelExpressionPropertyObject()
{
    disconnect(true, true);
}

KelExpressionPropertyObject& KelExpressionPropertyObject::operator=(const KelExpressionPropertyObject& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelPropertyObject::operator=(other);
    fMetaObject = other.fMetaObject;
    fTypeElements = other.fTypeElements;
    fPostfixExpr = other.fPostfixExpr;
    fInfixExpr = other.fInfixExpr;
    fPendingText = other.fPendingText;
    fViewMapper = other.fViewMapper;
    fExpressionMapper = other.fExpressionMapper;
    fTextIsValid = other.fTextIsValid;
    return *this;
}

// The mapper is reached in two ways: setDataString fills it through fExpressionMapper, and the
// stored form is taken from the view mapper whose list it joins here.
void KelExpressionPropertyObject::addExpressionMapper()
{
    auto* mapper = new KelExpressionMapper();
    mapper->fMapType = KelMapElement::kelRightToLeft;
    fExpressionMapper = mapper;
    fViewMapper.fMapList.add(mapper);
}

bool KelExpressionPropertyObject::canEditString()
{
    return true;
}

bool KelExpressionPropertyObject::canEditObject()
{
    return false;
}

// There are three outcomes. An empty text removes the expression and is accepted, a text that
// fails to parse is kept as pending and refused, and a good one is written into the mapper.
bool KelExpressionPropertyObject::setDataString(KelString& text)
{
    // The caller's string is changed too: it comes back without the blanks at its ends.
    text = KelString(trimmed(textOf(text)).c_str());
    if (textOf(text).empty()) {
        setPending(fPendingText, KelString(""));
        // The list and the pointer are cleared together; the next accepted text finds the pointer
        // null and adds a new mapper.
        fViewMapper.fMapList.removeAll();
        fExpressionMapper = nullptr;
        fPostfixExpr = KelString("");
        fInfixExpr = KelString("");
        fTextIsValid = true;
        return true;
    }
    fInfixExpr = text;
    // Parsed into a list of its own: a rejected text must leave the
    // operands of the last accepted expression as they are.
    KelRef<KelTypeElementList> operands(new KelTypeElementList());
    KelString postfix("");
    KelExpressionParser parser;
    fTextIsValid = parser.validStateExpression(text, fMetaObject, operands, postfix);
    if (!fTextIsValid) {
        // Kept so that getDataString can show the user's own text again, and so that an object
        // made later with the same slot starts from it.
        setPending(fPendingText, text);
        fTextRejected = true;
        return false;
    }
    fTypeElements = operands;
    fPostfixExpr = postfix;
    setPending(fPendingText, KelString(""));
    // Null after an empty text, or when the restored table held no expression mapper.
    if (fExpressionMapper.isNull())
        addExpressionMapper();
    KelExpressionMapper* mapper = fExpressionMapper;
    // The left side names the function setDisable of KelInteractor, and the right side is the
    // whole list of operands.
    auto* disable = new KelFunctionElement();
    disable->fName = KelAtom("setDisable");
    disable->fTypeName = KelAtom("KelFunction");
    disable->fDeclarator = KelAtom("KelInteractor");
    mapper->fRightSide = static_cast<KelTypeElement*>(static_cast<KelTypeElementList*>(fTypeElements));
    mapper->fLeftSide = disable;
    // The mapper's present properties are the base: the postfix text, the infix text and the
    // elements are replaced in that table and it is handed back. The table is this method's to
    // delete, which must wait until setProperties has read it.
    KelTable& table = mapper->getProperties(false);
    table.set(postfixKey(), KelData(fPostfixExpr));
    table.set(infixKey(), KelData(text));
    if (KelTable* elements = fTypeElements->getProperties())
        table.set(elementsKey(), KelData(elements));
    mapper->setProperties(table, nullptr, false);
    delete &table;
    return true;
}

// The answer refers to fDisplayText, which the next call overwrites, so a caller that needs the
// text longer must copy it.
KelString& KelExpressionPropertyObject::getDataString()
{
    if (!fTextIsValid) {
        fDisplayText = fPendingText ? KelString(textOf(*fPendingText).c_str()) : KelString("");
        return fDisplayText;
    }
    // The current text is valid, so a rejected one left in the slot is dropped.
    setPending(fPendingText, KelString(""));
    fDisplayText = KelString("");
    if (KelExpressionMapper* mapper = fExpressionMapper) {
        KelTable& table = mapper->getProperties(false);
        // The type is checked first because a mapper without a stored text may have no such entry;
        // the display then stays empty.
        if (table.getType(infixKey()) == kelStringType)
            fDisplayText = KelString(textOf(KelString(table.get(infixKey()))).c_str());
        delete &table;
    }
    return fDisplayText;
}

// Null means that no expression is held, judged by the postfix text and not by what the user
// typed.
KelExpressionPropertyObject::operator KelTable*()
{
    if (textOf(fPostfixExpr).empty())
        return nullptr;
    return &fViewMapper.getProperties();
}

// --- what the expression mapper asks of its sheet's property object

KelProbeObject* kelNewExpressionPropertyObject(KelMetaObject* meta, KelTable* table, KelString* pendingText)
{
    return new KelExpressionPropertyObject(meta, table, pendingText);
}

// True says that the object was of the right class, not that there is a table: an empty mapper
// gives true with a null table and leaves the caller's mapper as it was. On false, table is not
// touched.
bool kelTakeExpressionPropertyObject(KelProbeObject* object, KelExpressionMapper& mapper, KelTable*& table)
{
    auto* editor = dynamic_cast<KelExpressionPropertyObject*>(object);
    if (!editor)
        return false;
    table = nullptr;
    if (editor->mapperIsEmpty())
        return true;
    mapper.fPostfixExpr = editor->getPostfixExpr();
    mapper.fInfixExpr = editor->getInfixExpr();
    mapper.fElements = editor->getTypeElements();
    // This cast runs the conversion operator above, so table may be null here as well.
    table = static_cast<KelTable*>(*editor);
    return true;
}

// ==== class glue: nothing published of its own

KEL_FNOFT_H(KelExpressionPropertyObject)
KEL_FNOFT_T(KelExpressionPropertyObject)
KEL_FNOFT_ET(KelExpressionPropertyObject)
KEL_FNOPT_H(KelExpressionPropertyObject, KelPropertyObject, 0)
KEL_FNOPT_T(KelExpressionPropertyObject)
KEL_FIOFT_H(KelExpressionPropertyObject)
KEL_FIOFT_T(KelExpressionPropertyObject)
KEL_FIOFT_ET(KelExpressionPropertyObject)
KEL_FIOPT_H(KelExpressionPropertyObject, KelPropertyObject, 0)
KEL_FIOPT_T(KelExpressionPropertyObject)
KEL_CTC(KelExpressionPropertyObject, 0, KEL_OBJECT)
KEL_CREATE(KelExpressionPropertyObject)
KEL_GET_MO(KelExpressionPropertyObject)
