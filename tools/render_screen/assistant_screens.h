#pragma once

class ScreenDriver;

// The math assistant's sheet over the student's home, with its conversation,
// count and suspension stored beforehand.
namespace AssistantScreens {

enum class SheetView {
    empty,          // nothing asked yet: the suggestions
    conversation,   // answers with emoji, Markdown and markup shown as typed
    suspended,      // after a non-math question: banner, badge and lock notice
    limit,          // ten doubts today: the limit badge and notice
    listening,      // "Hold Speak" held, words arriving
};

void showSheet(ScreenDriver& d, SheetView view);

} // namespace AssistantScreens
