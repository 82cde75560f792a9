/*
 * Draws text with a built-in bitmap font, one filled rectangle per lit pixel, so it needs no font
 * file or texture. draw turns the pixel width into a number of columns, wrap breaks the text into
 * lines of at most that many characters, and glyphFor supplies the pattern for each character.
 * Every character takes the same width, which is what lets the wrapping count characters instead
 * of measuring them.
 */
#include "platform/sdl/MessageFont.h"

#include <cctype>
#include <cstring>
#include <vector>

namespace cv {

namespace {

// One character as seven strings of five columns. draw indexes the rows by GLYPH_H and GLYPH_W, so
// a new glyph must fill all seven rows at full width, or the loop would read past a string.
struct Glyph {
    char ch;
    const char* rows[7];
};

// '#' is a lit pixel.
const Glyph GLYPHS[] = {
    {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'B', {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "}},
    {'C', {" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "}},
    {'D', {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "}},
    {'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
    {'F', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "}},
    {'G', {" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ####"}},
    {'H', {"#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'I', {" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'J', {"  ###", "   # ", "   # ", "   # ", "   # ", "#  # ", " ##  "}},
    {'K', {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"}},
    {'L', {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"}},
    {'M', {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"}},
    {'N', {"#   #", "##  #", "# # #", "#  ##", "#   #", "#   #", "#   #"}},
    {'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'P', {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}},
    {'Q', {" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"}},
    {'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
    {'S', {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}},
    {'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'U', {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'V', {"#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "}},
    {'W', {"#   #", "#   #", "#   #", "# # #", "# # #", "## ##", "#   #"}},
    {'X', {"#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"}},
    {'Y', {"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'Z', {"#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"}},
    {'0', {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "}},
    {'1', {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
    {'3', {"#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "}},
    {'4', {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "}},
    {'5', {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "}},
    {'6', {"  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "}},
    {'7', {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "}},
    {'8', {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "}},
    {'9', {" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "}},
    {'.', {"     ", "     ", "     ", "     ", "     ", " ##  ", " ##  "}},
    {',', {"     ", "     ", "     ", "     ", " ##  ", "  #  ", " #   "}},
    {':', {"     ", " ##  ", " ##  ", "     ", " ##  ", " ##  ", "     "}},
    {';', {"     ", " ##  ", " ##  ", "     ", " ##  ", "  #  ", " #   "}},
    {'!', {"  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "     ", "  #  "}},
    {'?', {" ### ", "#   #", "    #", "   # ", "  #  ", "     ", "  #  "}},
    {'\'', {"  #  ", "  #  ", " #   ", "     ", "     ", "     ", "     "}},
    {'"', {" # # ", " # # ", "     ", "     ", "     ", "     ", "     "}},
    {'-', {"     ", "     ", "     ", "#####", "     ", "     ", "     "}},
    {'_', {"     ", "     ", "     ", "     ", "     ", "     ", "#####"}},
    {'(', {"   # ", "  #  ", " #   ", " #   ", " #   ", "  #  ", "   # "}},
    {')', {" #   ", "  #  ", "   # ", "   # ", "   # ", "  #  ", " #   "}},
    {'[', {" ### ", " #   ", " #   ", " #   ", " #   ", " #   ", " ### "}},
    {']', {" ### ", "   # ", "   # ", "   # ", "   # ", "   # ", " ### "}},
    {'/', {"    #", "    #", "   # ", "  #  ", " #   ", "#    ", "#    "}},
    {'+', {"     ", "  #  ", "  #  ", "#####", "  #  ", "  #  ", "     "}},
    {'=', {"     ", "     ", "#####", "     ", "#####", "     ", "     "}},
    {'<', {"   # ", "  #  ", " #   ", "#    ", " #   ", "  #  ", "   # "}},
    {'>', {" #   ", "  #  ", "   # ", "    #", "   # ", "  #  ", " #   "}},
    {'%', {"##   ", "##  #", "   # ", "  #  ", " #   ", "#  ##", "   ##"}},
    {'#', {" # # ", " # # ", "#####", " # # ", "#####", " # # ", " # # "}},
};

// The table has capitals only, so lower case is drawn as upper case. Null means there is no
// pattern, as for a space.
const Glyph* glyphFor(char p_ch) {
    // The cast to unsigned char is required: toupper is undefined for negative values, which bytes
    // above 127 become where char is signed.
    char l_upper = static_cast<char>(std::toupper(static_cast<unsigned char>(p_ch)));
    for (const Glyph& l_g : GLYPHS)
        if (l_g.ch == l_upper) return &l_g;
    return nullptr;
}

// Greedy wrapping: words gather in l_word and move to l_line while they fit. With 8 columns, "no
// hint: undo" puts "no" and "hint:" together, as 2 + 1 + 5 is exactly 8, and then starts a new
// line for "undo", since 8 + 1 + 4 is 13. Runs of spaces shrink to one, and spaces at the start of
// a line vanish.
std::vector<std::string> wrap(const std::string& p_text, size_t p_columns) {
    std::vector<std::string> l_lines;
    std::string l_line, l_word;
    auto l_flushWord = [&] {
        if (l_word.empty()) return;
        // The extra 1 is the space that would join the word to the line. An empty line takes the
        // word without this test.
        if (!l_line.empty() && l_line.size() + 1 + l_word.size() > p_columns) {
            l_lines.push_back(l_line);
            l_line.clear();
        }
        if (!l_line.empty()) l_line += ' ';
        l_line += l_word;
        l_word.clear();
    };
    for (char l_c : p_text) {
        if (l_c == '\n') {
            l_flushWord();
            // Pushed even when empty, so two newlines in a row leave a blank line. A newline at
            // the very end adds no further line.
            l_lines.push_back(l_line);
            l_line.clear();
        } else if (l_c == ' ') {
            l_flushWord();
        } else {
            l_word += l_c;
            // A word that fills the width is cut there, so no line grows beyond it. With 4
            // columns, "abcdefghij" becomes "abcd", "efgh" and "ij".
            if (l_word.size() >= p_columns) l_flushWord();
        }
    }
    // The end of the text is no separator, so the last word is still waiting here.
    l_flushWord();
    if (!l_line.empty()) l_lines.push_back(l_line);
    return l_lines;
}

} // namespace

// Returns the height used in pixels, gaps between lines included, so a caller can place something
// below; empty text returns 0. The renderer's draw colour is left changed. The blend mode is not
// touched, so a translucent colour only blends if the caller has set that up.
int MessageFont::draw(SDL_Renderer* p_renderer, const std::string& p_text, int p_x, int p_y, int p_scale, int p_maxWidth,
                      SDL_Color p_color) {
    // One blank column follows each glyph and three blank rows follow each line, both scaled. At
    // scale 2, five-by-seven glyphs advance by 12 pixels and lines by 20.
    const int l_advance = (GLYPH_W + 1) * p_scale;
    const int l_lineHeight = (GLYPH_H + 3) * p_scale;
    // A width of 100 at an advance of 12 gives 8 columns. The minimum of 1 keeps a narrow or
    // negative width from turning into zero or, through the cast to size_t, a huge count.
    size_t l_columns = static_cast<size_t>(std::max(1, p_maxWidth / l_advance));
    SDL_SetRenderDrawColor(p_renderer, p_color.r, p_color.g, p_color.b, p_color.a);
    int l_y = p_y;
    for (const std::string& l_line : wrap(p_text, l_columns)) {
        int l_x = p_x;
        for (char l_c : l_line) {
            if (const Glyph* l_g = glyphFor(l_c)) {
                for (int r = 0; r < GLYPH_H; ++r)
                    for (int c = 0; c < GLYPH_W; ++c)
                        if (l_g->rows[r][c] == '#') {
                            // Each font pixel becomes a square p_scale on a side.
                            SDL_Rect l_px{l_x + c * p_scale, l_y + r * p_scale, p_scale, p_scale};
                            SDL_RenderFillRect(p_renderer, &l_px);
                        }
            }
            // Advances even without a glyph, which is how spaces appear. Text is handled byte by
            // byte, so a multi-byte UTF-8 character leaves one blank cell per byte.
            l_x += l_advance;
        }
        l_y += l_lineHeight;
    }
    return l_y - p_y;
}

} // namespace cv
