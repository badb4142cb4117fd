// The checked template filler.
#include "game/text/SafeFormat.h"


namespace Vel {
namespace {

// Quotes format from at up to end and gives a 1-based position: "%q" starting at index 3 reads
// "'%q' at position 4".
std::string Where(size_t at, std::string_view format, size_t end)
{
    return "'" + std::string(format.substr(at, end - at)) + "' at position " + std::to_string(at + 1);
}

void AppendPadded(std::string& out, std::string_view value, int width, bool left, bool zeros)
{
    // No padding when the width is 0 or the value is already at least as wide.
    const size_t pad = size_t(width) > value.size() ? size_t(width) - value.size() : 0;
    if (left) {
        out += value;
        out.append(pad, ' ');
        return;
    }
    // With zeros, the minus sign goes before the padding: "-7" at width 4 gives pad 2, so "-" +
    // "00" + "7" = "-007".
    if (zeros && !value.empty() && value.front() == '-') {
        out += '-';
        out.append(pad, '0');
        out += value.substr(1);
        return;
    }
    // The left flag returned earlier, so it wins over zeros; text and %c always pass zeros as
    // false.
    out.append(pad, zeros ? '0' : ' ');
    out += value;
}

} // namespace

FormatResult SafeFormat(std::string_view format, const std::vector<FormatArg>& values)
{
    FormatResult result;
    // Index of the next unused argument; arguments still unused after the loop are not an error.
    size_t next = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            result.text += format[i];
            continue;
        }
        const size_t start = i++;
        bool left = false;
        bool zeros = false;
        // Flags may repeat and come in any order: "%-05d" sets both flags and then reads width 5.
        for (; i < format.size() && (format[i] == '-' || format[i] == '0'); ++i)
            (format[i] == '-' ? left : zeros) = true;
        int width = 0;
        for (; i < format.size() && format[i] >= '0' && format[i] <= '9'; ++i) {
            width = width * 10 + (format[i] - '0');
            // Checked after each digit, so "%100d" fails on its third digit, before the width can
            // grow toward int overflow.
            if (width > kMaxFormatWidth) {
                result.error = "width above " + std::to_string(kMaxFormatWidth) + " in " + Where(start, format, i + 1);
                result.text.clear();
                return result;
            }
        }
        // A lone "%" at the end, or flags and width with no letter after them, is unfinished.
        if (i >= format.size()) {
            result.error = "unfinished conversion " + Where(start, format, format.size());
            result.text.clear();
            return result;
        }
        const char conversion = format[i];
        const std::string where = Where(start, format, i + 1);
        std::string problem;
        if (conversion == '%') {
            // "%%" takes no argument and is accepted only bare; "%5%" is refused.
            if (i == start + 1)
                result.text += '%';
            else
                problem = "flags on '%%' in " + where;
        } else if (conversion == 'n') {
            problem = "'%n' is never allowed (" + where + ")";
        } else if (conversion != 's' && conversion != 'd' && conversion != 'i' && conversion != 'c') {
            problem = "unsupported conversion " + where;
        } else if (next >= values.size()) {
            problem = "more conversions than the " + std::to_string(values.size()) + " argument(s): " + where;
        } else {
            const FormatArg& arg = values[next++];
            const bool wantsText = conversion == 's';
            if (wantsText != (arg.GetKind() == FormatArg::Kind::Text)) {
                // next was already incremented, so the argument number reported is 1-based.
                problem = where + " needs " + (wantsText ? "a text" : "a number") + " but argument "
                    + std::to_string(next) + " is " + (wantsText ? "a number" : "a text");
            } else if (conversion == 's') {
                AppendPadded(result.text, arg.Text(), width, left, false);
            } else if (conversion == 'c') {
                // The number is converted to one byte modulo 256, so 321 gives byte 65.
                const char c = char(static_cast<unsigned char>(arg.Number()));
                AppendPadded(result.text, std::string_view(&c, 1), width, left, false);
            } else {
                AppendPadded(result.text, std::to_string(arg.Number()), width, left, zeros);
            }
        }
        // Every error clears the text, so a failed result never carries partial output.
        if (!problem.empty()) {
            result.error = problem;
            result.text.clear();
            return result;
        }
    }
    result.ok = true;
    return result;
}

std::string FillNumbered(const std::string& format, std::initializer_list<std::string> fills)
{
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        // Only one character between the braces is read, so "{10}" is copied as it is, and "{0}"
        // is never replaced because the digit must be at least '1'.
        if (format[i] == '{' && i + 2 < format.size() && format[i + 2] == '}' && format[i + 1] >= '1'
            && size_t(format[i + 1] - '0') <= fills.size()) {
            // Digit '1' selects the first fill.
            out += *(fills.begin() + (format[i + 1] - '1'));
            // Skips the digit and the closing brace together with the loop's own increment.
            i += 2;
        } else {
            out += format[i];
        }
    }
    return out;
}

} // namespace Vel
