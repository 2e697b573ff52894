/*
 * Each coursework font is one AppFonts call with a fixed family, size and weight, so a change here
 * reaches every screen using it.
 */
#include "presentation/features/academic/coursework/coursework_fonts.h"

#include "widgets/theme/app_fonts.h"

namespace CourseworkFonts {

QFont heading() { return AppFonts::spaceGrotesk(20, QFont::Bold); }
QFont title() { return AppFonts::outfit(16, QFont::DemiBold); }
QFont body() { return AppFonts::outfit(15); }
QFont caption() { return AppFonts::outfit(13, QFont::Medium); }
QFont button() { return AppFonts::outfit(14, QFont::DemiBold); }

} // namespace CourseworkFonts
