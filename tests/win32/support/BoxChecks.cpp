// BoxChecks.cpp: what the caught message boxes showed, as one verdict.
#include "Win32TestSupport.h"

namespace w32test {

::testing::AssertionResult ShowedOnlyBox(const wchar_t* text, BoxIcon icon) {
    const CaughtBoxes& boxes = Boxes();
    // The count comes first because the checks below read boxes[0], which means something only
    // once a box was caught. From here the first mismatch returns, so a wrong text hides a wrong
    // icon.
    if (boxes.count != 1) {
        return ::testing::AssertionFailure() << boxes.count << " boxes seen, not one \"" << text << "\"";
    }
    const CaughtBox& box = boxes.boxes[0];
    if (lstrcmpW(box.text, text) != 0) {
        return ::testing::AssertionFailure() << "text \"" << box.text << "\", not \"" << text << "\"";
    }
    if (lstrcmpW(box.caption, L"Quadrillo") != 0) {
        return ::testing::AssertionFailure() << "caption \"" << box.caption << "\"";
    }
    if (box.icon != icon) {
        return ::testing::AssertionFailure() << "icon " << static_cast<int32_t>(box.icon) << ", not "
                                             << static_cast<int32_t>(icon);
    }
    // Compared with the main window of this moment, so call this before that window is destroyed
    // or replaced.
    if (box.owner != MainWindow()) return ::testing::AssertionFailure() << "not owned by the main window";
    // The id is read only when there is exactly one button. A Yes/No box fails on the count, a
    // lone button other than OK on its id.
    if (box.buttonCount != 1 || box.buttonIds[0] != IDOK) {
        return ::testing::AssertionFailure() << box.buttonCount << " buttons, not OK alone";
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult ShowedOnlyError(const wchar_t* text) { return ShowedOnlyBox(text, BoxIcon::Error); }

::testing::AssertionResult ShowedNoBox() {
    const CaughtBoxes& boxes = Boxes();
    if (boxes.count == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << boxes.count << " boxes seen, the first \"" << boxes.boxes[0].caption
                                         << "\": \"" << boxes.boxes[0].text << "\"";
}

}  // namespace w32test
