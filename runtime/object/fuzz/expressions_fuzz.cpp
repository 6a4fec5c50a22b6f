// Fuzz target of expressions. Expressions are typed by users and postfix
// texts are read back from stored tables, so both meet damaged text: the
// scanner answers -1 or an offset inside the text, the parser answers
// whether the text is an expression over the class (telling the user
// through a message box that shows nothing here), and the evaluator runs
// any text as a postfix expression over a few operands without reading
// outside its stack.
#include <datael.hpp>
#include <exprpars.hpp>
#include <mapexpr.hpp>
#include <message.hpp>
#include <metaobj.hpp>
#include <scanner.hpp>
#include <typeells.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

KelDialog* showNothing(KelObject*, KelDialogArg&)
{
    return nullptr;
}

// Reads what it is given: a side that stands for the expression's target.
class Target : public KelTypeElement {
public:
    void setMemberData(const KelData& data, KelProbeObject*) override { fValue = data; }
    KelData fValue;
};

void scan(const std::string& text)
{
    KelScanner scanner;
    const int at = scanner.tokenize(KelString(text.c_str()));
    if (at != -1 && (at < 0 || static_cast<std::size_t>(at) > text.size()))
        std::abort();
    if ((at == -1) != scanner.successfulTokenization())
        std::abort();
    scanner.textBeforeError();
    scanner.highlightText(0, scanner.lastTokenNumber());
}

void evaluate(const std::string& postfix)
{
    KelRef<KelTypeElementList> operands(new KelTypeElementList());
    operands->pushElement(new KelDataElement(KelData(3L)));
    operands->pushElement(new KelDataElement(KelData(KelString("ab"))));
    operands->pushElement(new KelDataElement(KelData(0L)));
    KelExpressionMapper mapper;
    mapper.fElements = operands;
    mapper.fPostfixExpr = KelString(postfix.c_str());
    Target target;
    KelData unused;
    mapper.valueChanged(unused, nullptr, operands, &target);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = [] {
        KelMessage::fNativeEditFunc = &showNothing;
        return true;
    }();
    (void)quiet;
    std::string text(reinterpret_cast<const char*>(data), size);
    text = text.substr(0, text.find('\0'));
    scan(text);
    KelRef<KelTypeElementList> elements(new KelTypeElementList());
    KelString postfix;
    KelExpressionParser parser;
    if (parser.validStateExpression(KelString(text.c_str()),
                                    KelMetaObject::getMetaObject(KelAtom("KelInteractor"), true), elements,
                                    postfix))
        evaluate(std::string(static_cast<const char*>(postfix)));
    evaluate(text);
    return 0;
}
