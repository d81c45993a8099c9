/*
 * Turns one answer into text for a printable sheet, as HTML, SVG or CSV strings that the caller
 * joins and writes out. A SheetBoard first settles what there is to show, either a grid of digits
 * or a line of words, and the three renderers then branch on hasBoard. Captions and verdicts stay
 * plain text until HtmlFigure and SvgDocument pass them through EscapeMarkup, while CsvBlock
 * applies CSV quoting instead. An HTML page is assembled in order: HtmlStart, then for each page
 * section its start, its figures and its end, and last HtmlEnd. No state is kept between calls.
 */
#include "sheet_markup.h"

#include <cstddef>
#include <string>

namespace sudoku_tool {

namespace {

// The middle dot between a caption's number and details, UTF-8.
const char* const CAPTION_SEPARATOR = " \xC2\xB7 ";

// The SVG document's measures, in user units: the margin around everything,
// the band the caption stands in, and a cell.
const int SVG_MARGIN = 12;
const int SVG_CAPTION = 28;
const int SVG_CELL = 40;
// Nine cells of 40 make a board 360 units wide; with a margin of 12 on both sides the document is
// 384 wide.
const int SVG_BOARD = 9 * SVG_CELL;
const int SVG_WIDTH = 2 * SVG_MARGIN + SVG_BOARD;
// Where a digit's baseline stands below the top of its cell.
const int SVG_BASELINE = 29;
// The height of the box a verdict stands in instead of a board.
const int SVG_WORD_BOX = 60;

// U+FFFD, in place of bytes that are not UTF-8 and of control characters.
const char* const REPLACEMENT_CHARACTER = "\xEF\xBF\xBD";

// The length of the well-formed UTF-8 sequence at position of text (1 for
// ASCII), or 0 when the bytes there are not one: a stray continuation byte, a
// sequence cut short, an overlong form, a surrogate or a value past U+10FFFF.
std::size_t Utf8Length(const std::string& text, std::size_t position)
{
    // char may be signed, in which case bytes from 0x80 up would compare as negative numbers, so
    // every byte is read as unsigned.
    const auto byte = [&text](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(position);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    // The range of the second byte, narrower than 0x80..0xBF where a lead
    // byte would allow an overlong form, a surrogate or a value too large.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // Leads 0xC0 and 0xC1 are left out because they could only encode values below 0x80, which
    // already have a one-byte form; they end in the final else along with stray continuation
    // bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // After 0xE0 a second byte below 0xA0 would encode a value under U+0800, which fits in two
        // bytes; after 0xED one above 0x9F would give a surrogate, U+D800 to U+DFFF.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // The same narrowing for four bytes: 0xF0 needs at least 0x90 to reach U+10000, and 0xF4
        // at most 0x8F to stay within U+10FFFF.
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The length test must come first, since it keeps the reads of the second byte here and of the
    // later bytes below inside text. For example, a three-byte lead at position 0 of a two-byte
    // text gives 0 + 3 > 2 and returns 0.
    if (position + length > text.size() || byte(position + 1) < low || byte(position + 1) > high) {
        return 0;
    }
    // Only the second byte has a lead-dependent range; the third and fourth accept any
    // continuation byte.
    for (std::size_t k = 2; k < length; ++k) {
        if (byte(position + k) < 0x80 || byte(position + k) > 0xBF) {
            return 0;
        }
    }
    return length;
}

// The opening tag of an SVG document height units high, and its title.
std::string SvgStart(int height, const std::string& caption)
{
    // The width and height are repeated in the viewBox, so one user unit is one pixel at the
    // natural size. The caption is escaped twice, once for the title and once for the visible
    // line, whose baseline is at y = 12 + 18 = 30.
    const std::string width = std::to_string(SVG_WIDTH);
    const std::string tall = std::to_string(height);
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + width + "\" height=\"" + tall + "\" viewBox=\"0 0 " +
           width + " " + tall + "\" font-family=\"DejaVu Sans, Helvetica, Arial, sans-serif\">\n<title>" +
           EscapeMarkup(caption) + "</title>\n<rect width=\"" + width + "\" height=\"" + tall +
           "\" fill=\"#fff\"/>\n<text x=\"" + std::to_string(SVG_MARGIN) + "\" y=\"" + std::to_string(SVG_MARGIN + 18) +
           "\" font-size=\"15\">" + EscapeMarkup(caption) + "</text>\n";
}

// The path of the board's lines between cells: every third one when thick,
// the others when not.
std::string SvgLines(bool thick)
{
    const int left = SVG_MARGIN;
    const int top = SVG_MARGIN + SVG_CAPTION;
    std::string path;
    for (int line = 1; line < 9; ++line) {
        if ((line % 3 == 0) != thick) {
            continue;
        }
        const int offset = line * SVG_CELL;
        path += "M" + std::to_string(left + offset) + " " + std::to_string(top) + "v" + std::to_string(SVG_BOARD);
        path += "M" + std::to_string(left) + " " + std::to_string(top + offset) + "h" + std::to_string(SVG_BOARD);
    }
    return "<path d=\"" + path + "\" fill=\"none\" stroke=\"" + (thick ? "#000" : "#999") + "\" stroke-width=\"" +
           (thick ? "2.5" : "1") + "\"/>\n";
}

}  // namespace

// The verdict starts as the answer's own line and is replaced only when a solution was looked for
// and not found. cells is assigned only where hasBoard becomes true, so readers must test hasBoard
// before using cells or IsGiven.
SheetBoard::SheetBoard(const Answer& answer, Side side)
    : hasBoard(false), givens(answer.givens), verdict(AnswerLine(answer))
{
    const Sudoku::Board* board = BoardOf(answer);
    // A Solved answer's board already is the solution, so both sides show it unchanged. An answer
    // with no board skips the search and keeps its line as the verdict.
    if (side == Side::SOLUTION && board != nullptr && !std::holds_alternative<Solved>(answer.value)) {
        Verdict withoutSolution = Verdict::NoSolution;
        // withoutSolution is read only when SolutionOf returns null, to word the reason.
        board = SolutionOf(answer, &withoutSolution);
        if (board == nullptr) {
            verdict = VerdictText(withoutSolution);
        }
    }
    if (board != nullptr) {
        hasBoard = true;
        cells = *board;
    }
}

bool SheetBoard::IsGiven(int row, int column) const
{
    // Board indices run from 1 to 9. Both tests are needed: a blank matches a blank in givens, and
    // without the first test it would count as a given.
    return cells[row][column] != 0 && givens[row][column] == cells[row][column];
}

std::string Caption(Side side, const BoardLabel& label)
{
    std::string caption = (side == Side::PUZZLE ? "Puzzle " : "Solution ") + std::to_string(label.number);
    if (!label.details.empty()) {
        // The details are added as they are; escaping here as well would double it, turning "&"
        // into "&amp;amp;" in the rendered markup.
        caption += CAPTION_SEPARATOR + label.details;
    }
    return caption;
}

std::string EscapeMarkup(const std::string& text)
{
    std::string escaped;
    // Only a starting size: references and replacement characters are longer than the bytes they
    // stand for, so the string may still grow.
    escaped.reserve(text.size());
    std::size_t position = 0;
    while (position < text.size()) {
        const std::size_t length = Utf8Length(text, position);
        if (length == 0) {
            // Only one byte is skipped, so that a valid character right after a bad byte is still
            // found. A three-byte sequence cut to two bytes therefore yields two replacement
            // characters.
            escaped += REPLACEMENT_CHARACTER;
            ++position;
            continue;
        }
        if (length > 1) {
            // U+0080 to U+009F are control characters encoded as 0xC2 followed by 0x80 to 0x9F.
            // They are well-formed, so Utf8Length accepts them and they have to be caught here;
            // U+00A0, the no-break space, passes.
            const bool c1Control =
                length == 2 && text[position] == '\xC2' && static_cast<unsigned char>(text[position + 1]) < 0xA0;
            escaped += c1Control ? std::string(REPLACEMENT_CHARACTER) : text.substr(position, length);
            position += length;
            continue;
        }
        const char c = text[position++];
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            case '\'':
                escaped += "&#39;";
                break;
            default:
                // Tab and line breaks fall under 0x20 too and are replaced, so the result never
                // spans lines.
                escaped +=
                    static_cast<unsigned char>(c) < 0x20 || c == '\x7F' ? REPLACEMENT_CHARACTER : std::string(1, c);
        }
    }
    return escaped;
}

// The rules depend on the class names and nesting that HtmlPageStart and HtmlFigure write ("page",
// "solutions", "board", "verdict", "g"), so both must change together. The thick lines between
// boxes come from the nth-child(3n) rules alone, as the table markup carries no box information.
// The .solutions rules must stay after the general ones, because some have equal specificity and
// win only by order.
std::string HtmlStart()
{
    // Boards of 9 mm cells: two across take 178 mm of A4's 186 mm printable
    // width, two down with captions about 200 mm of Letter's 255 mm height.
    return "<!DOCTYPE html>\n"
           "<html lang=\"en\">\n"
           "<head>\n"
           "<meta charset=\"utf-8\"/>\n"
           "<title>Sudoku puzzles</title>\n"
           "<style>\n"
           "@page { margin: 12mm; }\n"
           "html { print-color-adjust: exact; -webkit-print-color-adjust: exact; }\n"
           "body { margin: 0; color: #000; background: #fff;"
           " font-family: \"DejaVu Sans\", Helvetica, Arial, sans-serif; }\n"
           ".page { display: grid; grid-template-columns: 81mm 81mm; justify-content: center;"
           " column-gap: 16mm; row-gap: 24mm; padding-top: 18mm; }\n"
           ".page:not(:last-child) { break-after: page; page-break-after: always; }\n"
           "@media screen { .page { padding-bottom: 14mm; border-bottom: 1px solid #ccc; } }\n"
           ".board { margin: 0; break-inside: avoid; page-break-inside: avoid; }\n"
           ".board figcaption { font-size: 11pt; margin: 0 0 2.5mm 0.5mm; color: #222; max-width: 81mm;"
           " white-space: nowrap; overflow: hidden; text-overflow: ellipsis; }\n"
           ".board table { border-collapse: collapse; table-layout: fixed; border: 0.8mm solid #000; }\n"
           ".board td { width: 9mm; height: 9mm; padding: 0; box-sizing: border-box; border: 0.2mm solid #999;"
           " text-align: center; vertical-align: middle; font-size: 16pt; line-height: 1; color: #666; }\n"
           ".board td:nth-child(3n) { border-right: 0.6mm solid #000; }\n"
           ".board tr:nth-child(3n) td { border-bottom: 0.6mm solid #000; }\n"
           ".board td.g { font-weight: bold; color: #000; }\n"
           ".board .verdict { width: 81mm; height: 81mm; box-sizing: border-box; display: flex; align-items: center;"
           " justify-content: center; border: 0.3mm dashed #999; font-size: 13pt; color: #444; }\n"
           // Solutions nine a page in 6 mm cells: three across take 178 mm,
           // three down with captions about 210 mm.
           ".solutions { grid-template-columns: 54mm 54mm 54mm; column-gap: 8mm; row-gap: 12mm; }\n"
           ".solutions .board figcaption { font-size: 8pt; max-width: 54mm; margin-bottom: 1.5mm; }\n"
           ".solutions .board td { width: 6mm; height: 6mm; font-size: 11pt; }\n"
           ".solutions .board .verdict { width: 54mm; height: 54mm; font-size: 10pt; }\n"
           "</style>\n"
           "</head>\n"
           "<body>\n";
}

std::string HtmlEnd()
{
    return "</body>\n</html>\n";
}

std::string HtmlPageStart(Side side)
{
    // Solutions keep the class "page" as well, so the page break and grid rules still apply and
    // only the sizes differ.
    return side == Side::PUZZLE ? "<section class=\"page\">\n" : "<section class=\"page solutions\">\n";
}

std::string HtmlPageEnd()
{
    return "</section>\n";
}

std::string HtmlFigure(const SheetBoard& board, const std::string& caption)
{
    std::string figure = "<figure class=\"board\"><figcaption>" + EscapeMarkup(caption) + "</figcaption>\n";
    if (!board.hasBoard) {
        return figure + "<div class=\"verdict\">" + EscapeMarkup(board.verdict) + "</div></figure>\n";
    }
    figure += "<table>\n";
    for (int row = 1; row <= 9; ++row) {
        figure += "<tr>";
        for (int column = 1; column <= 9; ++column) {
            const int digit = board.cells[row][column];
            if (digit == 0) {
                figure += "<td></td>";
            } else {
                figure += board.IsGiven(row, column) ? "<td class=\"g\">" : "<td>";
                // The cast makes this append one character, which is right only for a single
                // digit; blanks were handled above.
                figure += static_cast<char>('0' + digit);
                figure += "</td>";
            }
        }
        figure += "</tr>\n";
    }
    return figure + "</table></figure>\n";
}

std::string SvgDocument(const SheetBoard& board, const std::string& caption)
{
    // The content starts at y = 12 + 28 = 40, so the document is 40 + 60 + 12 = 112 high with a
    // verdict and 40 + 360 + 12 = 412 with a board.
    const int top = SVG_MARGIN + SVG_CAPTION;
    if (!board.hasBoard) {
        return SvgStart(top + SVG_WORD_BOX + SVG_MARGIN, caption) + "<rect x=\"" + std::to_string(SVG_MARGIN) +
               "\" y=\"" + std::to_string(top) + "\" width=\"" + std::to_string(SVG_BOARD) + "\" height=\"" +
               std::to_string(SVG_WORD_BOX) + "\" fill=\"none\" stroke=\"#999\" stroke-dasharray=\"4 3\"/>\n" +
               "<text x=\"" + std::to_string(SVG_WIDTH / 2) + "\" y=\"" + std::to_string(top + SVG_WORD_BOX / 2 + 7) +
               "\" font-size=\"18\" text-anchor=\"middle\">" + EscapeMarkup(board.verdict) + "</text>\n</svg>\n";
    }
    // SVG paints in document order: the thin lines go first so that the thick ones cover them at
    // crossings, then the outer border, and the digits on top.
    std::string document = SvgStart(top + SVG_BOARD + SVG_MARGIN, caption) + SvgLines(false) + SvgLines(true);
    document += "<rect x=\"" + std::to_string(SVG_MARGIN) + "\" y=\"" + std::to_string(top) + "\" width=\"" +
                std::to_string(SVG_BOARD) + "\" height=\"" + std::to_string(SVG_BOARD) +
                "\" fill=\"none\" stroke=\"#000\" stroke-width=\"4\"/>\n";
    document += "<g font-size=\"24\" text-anchor=\"middle\" fill=\"#666\">\n";
    for (int row = 1; row <= 9; ++row) {
        for (int column = 1; column <= 9; ++column) {
            const int digit = board.cells[row][column];
            if (digit == 0) {
                continue;
            }
            // x is the middle of the cell, matching the group's text-anchor, and y is the
            // baseline. Row 2, column 3 gives x = 12 + 80 + 20 = 112 and y = 40 + 40 + 29 = 109.
            document += "<text x=\"" + std::to_string(SVG_MARGIN + (column - 1) * SVG_CELL + SVG_CELL / 2) + "\" y=\"" +
                        std::to_string(top + (row - 1) * SVG_CELL + SVG_BASELINE) + "\"";
            // A given's own fill overrides the grey inherited from the group.
            document += board.IsGiven(row, column) ? " font-weight=\"bold\" fill=\"#000\">" : ">";
            document += static_cast<char>('0' + digit);
            document += "</text>\n";
        }
    }
    return document + "</g>\n</svg>\n";
}

std::string CsvBlock(const SheetBoard& board)
{
    if (!board.hasBoard) {
        // A verdict without a comma, quote or line break can stand as a bare field; any of these
        // would split it into more fields or rows.
        if (board.verdict.find_first_of(",\"\r\n") == std::string::npos) {
            return board.verdict + "\n\n";
        }
        std::string quoted = "\"";
        for (const char c : board.verdict) {
            quoted += c;
            // Inside a quoted field a quote is written twice, so a "b" becomes "a ""b""" with its
            // enclosing quotes.
            if (c == '"') {
                quoted += '"';
            }
        }
        return quoted + "\"\n\n";
    }
    std::string block;
    for (int row = 1; row <= 9; ++row) {
        for (int column = 1; column <= 9; ++column) {
            const int digit = board.cells[row][column];
            // The comma goes before each column but the first, whether or not the cell is blank,
            // so each row has exactly eight commas and the columns stay aligned.
            if (column > 1) {
                block += ',';
            }
            if (digit != 0) {
                block += static_cast<char>('0' + digit);
            }
        }
        block += '\n';
    }
    return block + "\n";
}

}  // namespace sudoku_tool
