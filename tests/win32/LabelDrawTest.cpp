// LabelDrawTest.cpp: the Moves and Time labels: their texts exactly, their pictures by pixels.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <cwchar>

#include "GameState.h"
#include "Ids.h"
#include "LabelText.h"
#include "PaintCanvas.h"
#include "StatusLabels.h"
#include "UiState.h"

namespace {

// Checks the two status labels in two stages: first the formatted strings and their returned
// lengths, then the pixels the draw routine leaves on an off-screen canvas. The picture tests set
// the counters in the shared gameState, draw through the fixture's helper, and then measure the
// box of dark pixels or compare whole canvases. Counters must therefore be set before each draw,
// because the helper passes only an id and a rectangle. The tables hold the edge values, and the
// tests loop over them with a trace naming the failing row.
struct MovesTextCase {
    uint32_t moveCount;
    const wchar_t* text;
};

const MovesTextCase MOVES_TEXTS[] = {
    {0, L"Moves: 0"},
    {1, L"Moves: 1"},
    {2147483648u, L"Moves: 2147483648"},  // above INT32_MAX: printed unsigned, no minus sign
    {4294967295u, L"Moves: 4294967295"},
};

struct TimeTextCase {
    int32_t elapsedSeconds;
    const wchar_t* text;
};

// Hours, minutes and seconds come from successive division: INT32_MAX is 596523 * 3600 + 847, and
// 847 is 14 * 60 + 7. The two-place zero padding counts a minus sign as a place, so INT32_MIN ends
// in -8, not -08.
const TimeTextCase TIME_TEXTS[] = {
    {0, L"Time: 00:00:00"},
    {59, L"Time: 00:00:59"},
    {60, L"Time: 00:01:00"},
    {3599, L"Time: 00:59:59"},
    {3600, L"Time: 01:00:00"},
    {359999, L"Time: 99:59:59"},
    {360000, L"Time: 100:00:00"},  // hours widen, never wrap
    {INT32_MAX, L"Time: 596523:14:07"},
    // Negative clocks: truncating division makes every non-zero field negative.
    {-1, L"Time: 00:00:-1"},
    {-59, L"Time: 00:00:-59"},
    {-61, L"Time: 00:-1:-1"},
    {-3600, L"Time: -1:00:00"},
    {-3661, L"Time: -1:-1:-1"},
    {INT32_MIN, L"Time: -596523:-14:-8"},  // the longest text of all
};

TEST(LabelText, MovesAndTimeTexts) {
    for (const MovesTextCase& c : MOVES_TEXTS) {
        wchar_t out[LABEL_TEXT_CAPACITY];
        // The returned length excludes the terminator. The buffer starts uninitialised, so the
        // string comparison also depends on the formatter writing that terminator.
        const int32_t length = FormatMovesText(out, c.moveCount);
        EXPECT_STREQ(out, c.text) << c.moveCount;
        EXPECT_EQ(length, static_cast<int32_t>(wcslen(c.text))) << c.moveCount;
    }
    for (const TimeTextCase& c : TIME_TEXTS) {
        wchar_t out[LABEL_TEXT_CAPACITY];
        const int32_t length = FormatTimeText(out, c.elapsedSeconds);
        EXPECT_STREQ(out, c.text) << c.elapsedSeconds;
        EXPECT_EQ(length, static_cast<int32_t>(wcslen(c.text))) << c.elapsedSeconds;
    }
}

// The label sits away from the canvas origin, so drawing outside rcItem shows.
constexpr RECT LABEL_RECT = {15, 10, 175, 28};  // 160 x 18, as laid out in the window
constexpr RECT TEXT_AREA = {17, 12, 173, 26};   // 2 px inside

// All three channels must be below 100, so the pale edge pixels of smoothed glyphs do not count as
// ink. The window colour and the untouched canvas must fail this test too, or the measured box
// would cover more than the text.
bool IsDark(COLORREF c) { return GetRValue(c) < 100 && GetGValue(c) < 100 && GetBValue(c) < 100; }

// The box of the dark (text) pixels anywhere on the canvas.
RECT BoundsOfDark(const PaintCanvas& canvas) {
    return BoundsWhere(canvas, {0, 0, canvas.Width(), canvas.Height()}, IsDark);
}

enum class Side { Left, Right };

class LabelDraw : public OwnerDrawTest {
protected:
    // The control id is set independently of the label_ window, so a test can try ids that belong
    // to no real control.
    void Draw(PaintCanvas& canvas, UINT ctlId, const RECT& rect = LABEL_RECT) {
        DrawStatusLabel(
            MakeDrawItem(ODT_STATIC, ctlId, ODA_DRAWENTIRE, 0, label_, canvas.Dc(), rect));
    }
};

struct LabelPictureCase {
    const char* name;
    UINT ctlId;
    uint32_t moveCount;
    int32_t elapsedSeconds;
    Side side;
};

const LabelPictureCase LABEL_PICTURES[] = {
    {"Moves: 0", IDC_MOVES_LABEL, 0, 5, Side::Left},
    {"Moves: 4294967295", IDC_MOVES_LABEL, 4294967295u, 5, Side::Left},
    {"Time: 00:00:00", IDC_TIME_LABEL, 7, 0, Side::Right},
    {"Time: -1:-1:-1", IDC_TIME_LABEL, 7, -3661, Side::Right},
    {"Time: 100:00:00", IDC_TIME_LABEL, 7, 360000, Side::Right},
    {"another id is a Time label", 4242, 7, 61, Side::Right},
};

TEST_F(LabelDraw, BlackTextOnTheWindowColourAtItsSide) {
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    for (const LabelPictureCase& c : LABEL_PICTURES) {
        SCOPED_TRACE(c.name);
        gameState.moveCount = c.moveCount;
        gameState.elapsedSeconds = c.elapsedSeconds;
        PaintCanvas canvas(190, 40);
        ASSERT_TRUE(canvas.Valid());
        const HDC dc = canvas.Dc();
        // Whatever the DC held before: the text must come out black with no background of its own.
        SetBkMode(dc, OPAQUE);
        // If the text were drawn opaque, this colour would show up behind the glyphs inside the
        // label.
        SetBkColor(dc, CANVAS_SENTINEL);
        // Text drawn in the colour the DC already had would vanish into the cleared label, and the
        // ink box would come out empty.
        SetTextColor(dc, window);
        const HGDIOBJ fontBefore = GetCurrentObject(dc, OBJ_FONT);

        Draw(canvas, c.ctlId);

        EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), fontBefore) << "font left selected";
        const RegionFaults faults = FindRegionFaults(canvas, LABEL_RECT, TEXT_AREA, window);
        EXPECT_EQ(faults.outside, 0) << "pixels drawn outside rcItem";
        EXPECT_EQ(faults.margin, 0) << "the 2-px margin is not plain window colour";
        EXPECT_EQ(faults.unpainted, 0) << "label not cleared, or text drawn with a background";

        // The vertical check further down compares top + bottom sums, which are twice the centre:
        // TEXT_AREA gives 12 + 26 = 38, so ink sums from 34 to 42 pass, meaning at most 2 px off
        // centre.
        const RECT ink = BoundsOfDark(canvas);
        ASSERT_FALSE(IsRectEmpty(&ink)) << "no black text";
        // Both texts are far narrower than the label: the side they hug is the alignment.
        if (c.side == Side::Left) {
            // Three pixels allow for the blank space a glyph may have beside its ink: the left
            // edge may be at most 20, and the right edge must stay below 153.
            EXPECT_LE(ink.left, TEXT_AREA.left + 3);
            EXPECT_LT(ink.right, TEXT_AREA.right - 20);
        } else {
            EXPECT_GE(ink.right, TEXT_AREA.right - 3);
            EXPECT_GT(ink.left, TEXT_AREA.left + 20);
        }
        // Centred vertically.
        EXPECT_LE(std::abs((ink.top + ink.bottom) - (TEXT_AREA.top + TEXT_AREA.bottom)), 4);
    }
}

// All draws of this test share one canvas, so each must erase the one before it or the boxes would
// merge.
TEST_F(LabelDraw, ShowsTheLiveValues) {
    PaintCanvas canvas(190, 40);
    gameState.moveCount = 0;
    Draw(canvas, IDC_MOVES_LABEL);
    const RECT few = BoundsOfDark(canvas);
    gameState.moveCount = 4294967295u;
    Draw(canvas, IDC_MOVES_LABEL);
    const RECT many = BoundsOfDark(canvas);
    EXPECT_EQ(many.left, few.left);
    EXPECT_GT(many.right, few.right + 20) << "nine more digits";

    gameState.elapsedSeconds = 0;
    Draw(canvas, IDC_TIME_LABEL);
    const RECT zero = BoundsOfDark(canvas);
    gameState.elapsedSeconds = 360000;
    Draw(canvas, IDC_TIME_LABEL);
    const RECT hundredHours = BoundsOfDark(canvas);
    // Both texts end in ":00:00", so the last glyph is the same and the right edges can be
    // compared exactly.
    EXPECT_EQ(hundredHours.right, zero.right);
    EXPECT_LT(hundredHours.left, zero.left) << "a third hour digit";
}

TEST_F(LabelDraw, EveryIdButMovesIsATimeLabel) {
    gameState.moveCount = 123;
    // 3723 seconds is 01:02:03, so every field is non-zero and differs from the others.
    gameState.elapsedSeconds = 3723;
    PaintCanvas time(190, 40);
    Draw(time, IDC_TIME_LABEL);
    for (UINT id : {0u, 4000u, 5000u, 5003u, 65535u}) {
        PaintCanvas other(190, 40);
        Draw(other, id);
        EXPECT_TRUE(other.SameAs(time)) << id;
    }
    PaintCanvas moves(190, 40);
    Draw(moves, IDC_MOVES_LABEL);
    // Shows that the comparison can tell two labels apart; without it the matches above would
    // prove little.
    EXPECT_FALSE(moves.SameAs(time));
}

struct RepaintCase {
    const char* name;
    UINT ctlId;
    uint32_t longMoves, shortMoves;
    int32_t longSeconds, shortSeconds;
};

// The first row shrinks from ten digits to one, the second from 20 characters to the 14 of "Time:
// 00:00:05". The pair that a row's label does not show stays at zero.
const RepaintCase REPAINTS[] = {
    {"Moves", IDC_MOVES_LABEL, 4294967295u, 1, 0, 0},
    {"Time", IDC_TIME_LABEL, 0, 0, INT32_MIN, 5},
};

TEST_F(LabelDraw, AShorterTextLeavesNoTracesOfALongerOne) {
    for (const RepaintCase& c : REPAINTS) {
        SCOPED_TRACE(c.name);
        PaintCanvas repainted(190, 40);
        gameState.moveCount = c.longMoves;
        gameState.elapsedSeconds = c.longSeconds;
        Draw(repainted, c.ctlId);
        gameState.moveCount = c.shortMoves;
        gameState.elapsedSeconds = c.shortSeconds;
        Draw(repainted, c.ctlId);
        // gameState still holds the short values here, so both canvases end with the same text and
        // differ only in what was drawn before.
        PaintCanvas fresh(190, 40);
        Draw(fresh, c.ctlId);
        EXPECT_TRUE(repainted.SameAs(fresh));
    }
}

TEST_F(LabelDraw, UsesTheUiFontWhenSetAndTheDcsOwnFontWithout) {
    // A tall label, so neither font is clipped.
    constexpr RECT TALL = {15, 5, 175, 45};
    PaintCanvas canvas(190, 50);
    // Set once for both fonts, so the two pictures show the same text and a difference in height
    // can come only from the font.
    gameState.moveCount = 88;
    const FontProbe probe = ProbeFonts(
        canvas, uiState.font, [&] { Draw(canvas, IDC_MOVES_LABEL, TALL); },
        [&] { return BoundsOfDark(canvas); });
    EXPECT_FALSE(IsRectEmpty(&probe.withDcFont)) << "no text without a UI font";
    EXPECT_EQ(probe.afterDcFont, probe.dcFont);
    EXPECT_EQ(probe.afterUiFont, probe.dcFont) << "UI font left selected";
    // The margin of 8 px ensures that the UI font was really used, not merely selected and
    // ignored.
    EXPECT_GT(HeightOf(probe.withUiFont), HeightOf(probe.withDcFont) + 8);
}

}  // namespace
