// PaintCanvas.h: a 32-bpp memory canvas and owner-draw controls for the drawing tests (header-only:
// each test binary is one source file).
#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstdlib>

#include "GameState.h"
#include "Ids.h"
#include "UiState.h"

// A colour no drawing of ours uses: pixels still holding it were not touched.
constexpr COLORREF CANVAS_SENTINEL = RGB(255, 0, 255);

// A top-down 32-bpp DIB section selected into its own memory DC, so every pixel a drawing writes
// can be read back exactly (no screen, no window manager, no colour conversion).
class PaintCanvas {
public:
    PaintCanvas(int32_t width, int32_t height) : width_(width), height_(height) {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;  // negative: row 0 is the top row
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        bits_ = static_cast<uint32_t*>(bits);
        previous_ = SelectObject(dc_, bitmap_);
        Clear(CANVAS_SENTINEL);
    }
    ~PaintCanvas() {
        SelectObject(dc_, previous_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    PaintCanvas(const PaintCanvas&) = delete;
    PaintCanvas& operator=(const PaintCanvas&) = delete;

    bool Valid() const { return dc_ != nullptr && bitmap_ != nullptr && bits_ != nullptr; }
    HDC Dc() const { return dc_; }
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }

    void Clear(COLORREF color) {
        GdiFlush();
        for (int32_t i = 0; i < width_ * height_; ++i) {
            bits_[i] = ToPixel(color);
        }
    }
    COLORREF At(int32_t x, int32_t y) const {
        GdiFlush();  // GDI may batch calls: finish them before reading the bits directly
        const uint32_t p = bits_[y * width_ + x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    bool SameAs(const PaintCanvas& other) const {
        GdiFlush();
        for (int32_t i = 0; i < width_ * height_; ++i) {
            if ((bits_[i] & 0xFFFFFF) != (other.bits_[i] & 0xFFFFFF)) {
                return false;
            }
        }
        return true;
    }

private:
    static uint32_t ToPixel(COLORREF c) {
        return (uint32_t{GetRValue(c)} << 16) | (uint32_t{GetGValue(c)} << 8) | GetBValue(c);
    }

    int32_t width_;
    int32_t height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    uint32_t* bits_ = nullptr;
};

// Each channel within `tolerance`: text is antialiased, so its pixels are the text colour or a
// blend towards the background.
inline bool NearColor(COLORREF a, COLORREF b, int32_t tolerance) {
    return std::abs(int32_t{GetRValue(a)} - GetRValue(b)) <= tolerance &&
           std::abs(int32_t{GetGValue(a)} - GetGValue(b)) <= tolerance &&
           std::abs(int32_t{GetBValue(a)} - GetBValue(b)) <= tolerance;
}

// The smallest rectangle (right/bottom exclusive) holding every pixel inside `area` for which
// match(colour) holds; empty (all zero) when there is none.
template <typename Match>
RECT BoundsWhere(const PaintCanvas& canvas, const RECT& area, Match match) {
    RECT bounds = {0, 0, 0, 0};
    bool any = false;
    for (int32_t y = area.top; y < area.bottom; ++y) {
        for (int32_t x = area.left; x < area.right; ++x) {
            if (!match(canvas.At(x, y))) {
                continue;
            }
            if (!any) {
                bounds = {x, y, x + 1, y + 1};
                any = true;
            } else {
                if (x < bounds.left) bounds.left = x;
                if (y < bounds.top) bounds.top = y;
                if (x + 1 > bounds.right) bounds.right = x + 1;
                if (y + 1 > bounds.bottom) bounds.bottom = y + 1;
            }
        }
    }
    return bounds;
}

// Everything that differs from the background.
inline RECT BoundsOfInk(const PaintCanvas& canvas, const RECT& area, COLORREF background) {
    return BoundsWhere(canvas, area, [background](COLORREF c) { return c != background; });
}

inline int32_t CountNear(const PaintCanvas& canvas, const RECT& area, COLORREF color,
                         int32_t tolerance) {
    int32_t count = 0;
    for (int32_t y = area.top; y < area.bottom; ++y) {
        for (int32_t x = area.left; x < area.right; ++x) {
            if (NearColor(canvas.At(x, y), color, tolerance)) {
                ++count;
            }
        }
    }
    return count;
}

inline bool InRect(const RECT& r, int32_t x, int32_t y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// What an owner drawing got wrong around and inside its item rectangle, in pixels: drawn outside
// rcItem, not the margin colour between rcItem and `inner`, or left unpainted inside `inner`.
struct RegionFaults {
    int32_t outside;
    int32_t margin;
    int32_t unpainted;
};

inline RegionFaults FindRegionFaults(const PaintCanvas& canvas, const RECT& item, const RECT& inner,
                                     COLORREF marginColor) {
    RegionFaults faults = {0, 0, 0};
    for (int32_t y = 0; y < canvas.Height(); ++y) {
        for (int32_t x = 0; x < canvas.Width(); ++x) {
            const COLORREF p = canvas.At(x, y);
            if (!InRect(item, x, y)) {
                faults.outside += p != CANVAS_SENTINEL;
            } else if (!InRect(inner, x, y)) {
                faults.margin += p != marginColor;
            } else {
                faults.unpainted += p == CANVAS_SENTINEL;
            }
        }
    }
    return faults;
}

// The game's font is 10 points of "Segoe UI" (height -13 at 96 dpi); other heights make a
// difference in size visible.
inline HFONT CreateFaceFont(int32_t height) {
    LOGFONTW logFont = {};
    logFont.lfHeight = height;
    lstrcpynW(logFont.lfFaceName, L"Segoe UI", LF_FACESIZE);
    return CreateFontIndirectW(&logFont);
}

// The DRAWITEMSTRUCT the system sends for a whole-item paint of one owner-draw control.
inline DRAWITEMSTRUCT MakeDrawItem(UINT ctlType, UINT ctlId, UINT action, UINT state, HWND window,
                                   HDC dc, const RECT& rect) {
    DRAWITEMSTRUCT item = {};
    item.CtlType = ctlType;
    item.CtlID = ctlId;
    item.itemAction = action;
    item.itemState = state;
    item.hwndItem = window;
    item.hDC = dc;
    item.rcItem = rect;
    return item;
}

// Draws the same item once with the DC's own small font and uiState.font NULL, then with a large
// uiState.font, and reports the ink bounds of both and the font the DC held after each drawing.
struct FontProbe {
    RECT withDcFont;
    RECT withUiFont;
    HGDIOBJ dcFont;
    HGDIOBJ afterDcFont;
    HGDIOBJ afterUiFont;
};

template <typename Draw, typename Bounds>
FontProbe ProbeFonts(PaintCanvas& canvas, HFONT& uiFontSlot, Draw draw, Bounds bounds) {
    FontProbe probe = {};
    const HFONT small = CreateFaceFont(-9);
    const HFONT large = CreateFaceFont(-28);
    const HGDIOBJ original = SelectObject(canvas.Dc(), small);
    probe.dcFont = small;
    uiFontSlot = nullptr;
    draw();
    probe.withDcFont = bounds();
    probe.afterDcFont = GetCurrentObject(canvas.Dc(), OBJ_FONT);
    uiFontSlot = large;
    draw();
    probe.withUiFont = bounds();
    probe.afterUiFont = GetCurrentObject(canvas.Dc(), OBJ_FONT);
    uiFontSlot = nullptr;
    SelectObject(canvas.Dc(), original);
    DeleteObject(small);
    DeleteObject(large);
    return probe;
}

inline int32_t HeightOf(const RECT& r) { return r.bottom - r.top; }

// A plain top-level window to own the owner-draw controls under test. It is never shown unless a
// test asks: reading texts, states and pixels drawn into a memory DC needs no visible window.
inline HWND CreateTestParent(bool visible) {
    static ATOM atom = 0;
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    if (atom == 0) {
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = instance;
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
        windowClass.lpszClassName = L"QuadrilloPaintTestParent";
        atom = RegisterClassW(&windowClass);
    }
    return CreateWindowExW(0, L"QuadrilloPaintTestParent", L"paint test",
                           WS_OVERLAPPEDWINDOW | (visible ? WS_VISIBLE : 0), 0, 0, 300, 300,
                           nullptr, nullptr, instance, nullptr);
}

// An owner-draw push button like the game's tiles (0x5001000B without WS_VISIBLE by default).
inline HWND CreateTileButton(HWND parent, int32_t id, DWORD extraStyle) {
    return CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_TABSTOP | BS_OWNERDRAW | extraStyle, 0,
                           0, 60, 60, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
}

inline HWND CreateOwnerDrawLabel(HWND parent, int32_t id) {
    return CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_OWNERDRAW, 10, 8, 160, 18,
                           parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr,
                           nullptr);
}

// A hidden parent with one tile button and one label, the game's UI font in uiState.font, and the
// live game and font put back afterwards: the drawing reads both from static storage.
class OwnerDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedGame_ = gameState;
        savedFont_ = uiState.font;
        parent_ = CreateTestParent(false);
        ASSERT_NE(parent_, nullptr);
        button_ = CreateTileButton(parent_, IDC_TILE_FIRST, 0);
        label_ = CreateOwnerDrawLabel(parent_, IDC_MOVES_LABEL);
        ASSERT_NE(button_, nullptr);
        ASSERT_NE(label_, nullptr);
        uiFont_ = CreateFaceFont(-13);
        ASSERT_NE(uiFont_, nullptr);
        uiState.font = uiFont_;
    }
    void TearDown() override {
        gameState = savedGame_;
        uiState.font = savedFont_;
        DestroyWindow(parent_);
        DeleteObject(uiFont_);
    }

    GameState savedGame_ = {};
    HFONT savedFont_ = nullptr;
    HFONT uiFont_ = nullptr;
    HWND parent_ = nullptr;
    HWND button_ = nullptr;
    HWND label_ = nullptr;
};
