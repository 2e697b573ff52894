#include "presentation/features/dashboard/student/batch_choice_sheet.h"

#include "core/text/outside_text.h"
#include "presentation/features/dashboard/student/record_widgets.h"
#include "widgets/icon_view.h"
#include "widgets/navigation/bottom_sheet.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/look.h"
#include "widgets/theme/metrics.h"
#include "widgets/themed_label.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

BatchChoiceSheet::BatchChoiceSheet(const QList<BatchRecord>& batches, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("batchChoiceSheet"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Spacing::lg, Spacing::lg, Spacing::lg, Spacing::lg);
    layout->setSpacing(Spacing::md);
    auto* title = new ThemedLabel(QStringLiteral("Select Batch"));
    title->setFont(AppFonts::font(FontTokens::sheetTitle));
    layout->addWidget(title);

    auto* rows = new QWidget;
    auto* rowsLayout = new QVBoxLayout(rows);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    rowsLayout->setSpacing(Spacing::xs);
    for (int i = 0; i < batches.size(); ++i) {
        const BatchRecord& batch = batches[i];
        auto* row = new TapCard(TapCard::Fill::glass);
        row->setObjectName(QStringLiteral("batchRow"));
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(Spacing::md, Spacing::sm, Spacing::md, Spacing::sm);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto* name = new ElidedLabel(OutsideText::cut(batch.name().value_or(QStringLiteral("Batch")), OutsideText::lineChars));
        name->setFont(AppFonts::font(FontTokens::cardTitle));
        texts->addWidget(name);
        auto* course = new ElidedLabel(OutsideText::cut(batch.courseName().value_or(QString()), OutsideText::lineChars));
        course->setFont(AppFonts::font(FontTokens::cardDetail));
        course->setTone(TextTone::text60);
        texts->addWidget(course);
        rowLayout->addLayout(texts, 1);
        auto* chevron = new IconView(AppIcon::chevronRight, 22);
        chevron->setTone(TextTone::text54);
        rowLayout->addWidget(chevron);
        connect(row, &TapCard::clicked, this, [this, i] { BottomSheet::close(this, i); });
        rowsLayout->addWidget(row);
    }
    auto* scroll = new QScrollArea;
    Look::setSurface(scroll, Surface::clear);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(rows);
    const int shownRows = std::min<int>(int(batches.size()), 5);
    scroll->setMinimumHeight(shownRows * 64);
    layout->addWidget(scroll, 1);
}

Task<std::optional<BatchRecord>> BatchChoiceSheet::choose(const QWidget* context, const QList<BatchRecord>& batches)
{
    return BottomSheet::show(context, new BatchChoiceSheet(batches))
        .then(context, [batches](const QVariant& chosen) -> std::optional<BatchRecord> {
            bool ok = false;
            const int index = chosen.toInt(&ok);
            if (!chosen.isValid() || !ok || index < 0 || index >= batches.size())
                return std::nullopt;
            return batches[index];
        });
}
