// The tests' number-filled texts and their check at start-up.
#include "game/tests/TestTexts.h"

#include "game/core/ErrorLog.h"
#include "game/text/SafeFormat.h"
#include "game/ui/BoardCtx.h"

namespace Vel {
namespace {

// A template that must take exactly one number: without it the formatter must refuse (so the
// number is really used), with it accept.
FormatResult FormatOneNumber(std::string_view key, std::string_view text, int number)
{
    FormatResult result;
    if (SafeFormat(text, std::vector<FormatArg>{}).ok)
        result.error = "takes no number, but one is filled in";
    else
        result = SafeFormat(text, {number});
    if (!result.ok)
        result.error = std::string(key) + ": " + result.error;
    return result;
}

std::string TextOf(const TextTable& table, std::string_view key)
{
    const int index = FindText(table, key);
    return index < 0 ? std::string() : table.entries[size_t(index)].text;
}

} // namespace

std::string CheckTestTexts(const TextTable& table)
{
    for (int type = 0; type < kMath3TypeCount; ++type) {
        Math3Question q;
        q.type = type;
        q.key = kMath3Keys[size_t(type)];
        if (kMath3TakesNumber[size_t(type)])
            q.parameter = 1;
        if (FindText(table, q.key) < 0)
            return std::string("Could not find resource (") + q.key + ") in resource.txt file.";
        const FormatResult r = FormatMath3Question(q, TextOf(table, q.key));
        if (!r.ok)
            return "resource.txt: " + r.error;
    }
    // The colours' names go into ANALYSIS1's questions and ANALYSIS4's words.
    for (const AnalysisColour& colour : kAnalysisColours)
        if (FindText(table, colour.nameKey) < 0)
            return std::string("Could not find resource (") + colour.nameKey + ") in resource.txt file.";
    for (int type = 0; type < kAnalysis1TypeCount; ++type) {
        Analysis1Question q;
        q.type = Analysis1Type(type);
        q.key = kAnalysis1QueryKeys[size_t(type)];
        if (FindText(table, q.key) < 0)
            return std::string("Could not find resource (") + q.key + ") in resource.txt file.";
        const FormatResult r = FormatAnalysis1Question(q, TextOf(table, q.key), "red");
        if (!r.ok)
            return "resource.txt: " + r.error;
    }
    for (const TestDef& def : kTests) {
        const std::string key = ExamTitleKey(def.id);
        if (FindText(table, key) < 0)
            return "Could not find resource (" + key + ") in resource.txt file.";
        const FormatResult r = FormatOneNumber(key, TextOf(table, key), 1);
        if (!r.ok)
            return "resource.txt: " + r.error;
    }
    return "";
}

void RequireTestTexts(const TextTable& table)
{
    const std::string problem = CheckTestTexts(table);
    if (!problem.empty())
        FatalError(problem);
}

// After the start-up check these cannot fail; should one still, the plain text is shown (it is
// never handed to printf) and the fault logged, rather than the test stopping.
std::string Math3QuestionText(const GameTexts& texts, const Math3Question& question)
{
    const std::string text = TextOf(texts.table, question.key);
    const FormatResult r = FormatMath3Question(question, text);
    if (r.ok)
        return r.text;
    WriteErrorLog("resource.txt: " + r.error);
    return text;
}

std::string Analysis1QuestionText(const GameTexts& texts, const Analysis1Question& question)
{
    const std::string text = TextOf(texts.table, question.key);
    const std::string colourName = TextOf(texts.table, kAnalysisColours[size_t(question.colour)].nameKey);
    const FormatResult r = FormatAnalysis1Question(question, text, colourName);
    if (r.ok)
        return r.text;
    WriteErrorLog("resource.txt: " + r.error);
    return text;
}

std::string ExamTitleKey(TestId t) { return "DE_H_TITLE_" + std::string(DefOf(t).stem); }

std::string ExamTitleText(const GameTexts& texts, TestId t, int stepNumber)
{
    const std::string key = ExamTitleKey(t);
    const std::string text = TextOf(texts.table, key);
    const FormatResult r = FormatOneNumber(key, text, stepNumber);
    if (r.ok)
        return r.text;
    WriteErrorLog("resource.txt: " + r.error);
    return text;
}

} // namespace Vel
