/*
 * Draws the AI similar-questions panel of the question editor: a fixed header and a body that is
 * discarded and rebuilt whenever the AI variations model changes, choosing a spinner while
 * generating, an introduction with a generate button when there are no variations, or the list of
 * variation cards. Changes of the question editor also rebuild, but only while the empty body is
 * shown, since its geometric warning depends on the question. Before a body is replaced, the
 * number of cards and option rows its SliceLoaders had built is read and applied to the new body,
 * so a long list does not shrink back to its first slice.
 */
#include "presentation/features/exams/editor/ai_variations/ai_variation_panel.h"

#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/look.h"
#include "widgets/theme/metrics.h"
#include "presentation/features/exams/editor/ai_variations/ai_variation_card.h"
#include "presentation/features/exams/editor/ai_variations/ai_variations_model.h"
#include "presentation/features/exams/editor/editor_widgets.h"
#include "presentation/features/exams/editor/question_editor_model.h"
#include "widgets/icon_view.h"
#include "widgets/primary_button.h"
#include "widgets/slice_loader.h"
#include "widgets/spinner.h"
#include "widgets/themed_label.h"

#include <QHBoxLayout>
#include <QHash>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// The amber box that warns about generated geometric questions.
class WarningBox : public QWidget {
public:
    // Added to the empty body only when the model reports a geometric warning; its tinted frame
    // comes from paintEvent, behind the icon and text.
    explicit WarningBox(const QString& text)
    {
        setObjectName(QStringLiteral("geometricWarning"));
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(12, 10, 12, 10);
        layout->setSpacing(10);
        auto* icon = new IconView(AppIcon::warning, 22);
        icon->setIconColor(AppColors::warningDeep);
        layout->addWidget(icon, 0, Qt::AlignTop);
        auto* label = new ThemedLabel(text, TextTone::text);
        label->setWordWrap(true);
        layout->addWidget(label, 1);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(withOpacity(AppColors::warning, 0.7), 1));
        painter.setBrush(withOpacity(AppColors::warning, 0.14));
        // The half-pixel inset puts the one-pixel pen on pixel centres, so the rounded border is
        // drawn crisp and whole inside the widget.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    }
};

// Gives a widget a margin-free vertical layout with the given spacing; each body is laid out with
// it.
QVBoxLayout* column(QWidget* owner, int spacing)
{
    auto* layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

} // namespace

// The panel keeps a reference to the editor's AI variations model, so that editor must outlive the
// panel. The header is built once; only the body below it is ever rebuilt.
AiVariationPanel::AiVariationPanel(QuestionEditorModel& editor, QWidget* parent)
    : QFrame(parent), m_model(editor.aiVariationsModel()), m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("aiVariationPanel"));
    m_layout->setContentsMargins(20, 18, 20, 20);
    m_layout->setSpacing(14);

    auto* header = new QHBoxLayout;
    header->setSpacing(10);
    auto* sparkle = new IconView(AppIcon::sparkle, 26);
    sparkle->setIconColor(AppColors::primary);
    header->addWidget(sparkle);
    auto* title = EditorLook::heading(QStringLiteral("AI Similar Questions Generator"));
    title->setObjectName(QStringLiteral("aiTitle"));
    title->setFont(AppFonts::font(FontTokens::aiPanelTitle));
    header->addWidget(title, 1);
    m_layout->addLayout(header);

    // Every change signal of the variations model rebuilds the body, whatever state it is in.
    connect(&m_model, &AiVariationsModel::changed, this, &AiVariationPanel::buildAIGenerationSection);
    // The warning of the empty body follows the question's type.
    connect(&editor, &QuestionEditorModel::changed, this, [this] {
        if (m_model.body() == AiVariationsModel::Body::empty)
            buildAIGenerationSection();
    });
    // The first build finds no old body, so nothing is measured or removed.
    buildAIGenerationSection();
}

void AiVariationPanel::buildAIGenerationSection()
{
    // The lists of the body being replaced keep as many rows as they had
    // built: a tick far down a long reply leaves the page where it was.
    int builtCards = 0;
    QHash<int, int> builtOptions;
    // Example: if the old list had built 12 cards and card 3 had built 40 options, the new list
    // builds at least 12 cards and card 3 at least 40 options; a card missing from the hash asks
    // for at least 0.
    if (m_body) {
        builtCards = SliceLoader::builtRowsOf(m_body, QStringLiteral("variationRows"));
        for (const AiVariationCard* card : m_body->findChildren<AiVariationCard*>())
            builtOptions.insert(card->index(), SliceLoader::builtRowsOf(card, QStringLiteral("optionRows")));
        // A button of the old body may be the sender of this change: it goes once the event is handled.
        m_body->hide();
        // The old body leaves the layout at once so the new one takes its place, and is hidden
        // until its deferred deletion.
        m_layout->removeWidget(m_body);
        m_body->deleteLater();
    }
    switch (m_model.body()) {
    case AiVariationsModel::Body::generating: m_body = generatingBody(); break;
    case AiVariationsModel::Body::empty: m_body = emptyBody(); break;
    case AiVariationsModel::Body::showing: m_body = variationsBody(); break;
    }
    // Only the variations body has a loader named variationRows, so counts are reapplied only
    // while the list is shown; cards are searched after buildAtLeast, so freshly built cards get
    // their option counts too.
    if (auto* cards = m_body->findChild<SliceLoader*>(QStringLiteral("variationRows"))) {
        cards->buildAtLeast(builtCards);
        for (AiVariationCard* card : m_body->findChildren<AiVariationCard*>()) {
            if (auto* options = card->findChild<SliceLoader*>(QStringLiteral("optionRows")))
                options->buildAtLeast(builtOptions.value(card->index()));
        }
    }
    // The new body always goes last in the layout, below the header.
    m_layout->addWidget(m_body);
}

QWidget* AiVariationPanel::generatingBody()
{
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("aiGenerating"));
    auto* layout = column(body, 12);
    layout->setContentsMargins(0, Spacing::sm, 0, Spacing::sm);
    auto* spinner = new Spinner(32);
    spinner->setColor(AppColors::primary);
    spinner->setLineWidth(3);
    layout->addWidget(spinner, 0, Qt::AlignHCenter);
    auto* text = new ThemedLabel(QStringLiteral("AI is creating similar questions..."), TextTone::text70);
    text->setAlignment(Qt::AlignCenter);
    layout->addWidget(text);
    return body;
}

QWidget* AiVariationPanel::emptyBody()
{
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("aiEmpty"));
    auto* layout = column(body, 14);
    auto* intro = new ThemedLabel(
        QStringLiteral("Need extra practice questions of the same type? Generate 3 similar questions automatically using AI."),
        TextTone::text70);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    if (m_model.showsGeometricWarning()) {
        layout->addWidget(new WarningBox(QStringLiteral(
            "Warning: Geometric construction questions rely on manual diagram placements. Generated questions will use "
            "empty coordinate systems.")));
    }
    auto* generate = new PrimaryButton(QStringLiteral("Generate 3 Similar Questions"));
    generate->setObjectName(QStringLiteral("generateVariations"));
    generate->setIcon(EditorLook::icon(AppIcon::sparkle, AppColors::onAccent, 20));
    generate->setIconSize(QSize(20, 20));
    generate->setMinimumHeight(46);
    // The button talks to the model directly; the panel reacts only through the model's changed
    // signal.
    connect(generate, &QPushButton::clicked, &m_model, &AiVariationsModel::generateSimilarQuestions);
    layout->addWidget(generate);
    return body;
}

QWidget* AiVariationPanel::variationsBody()
{
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("aiVariations"));
    auto* layout = column(body, 12);
    auto* clear = new QPushButton(EditorLook::icon(AppIcon::refresh, AppColors::danger), QStringLiteral("Clear / Regenerate"));
    clear->setObjectName(QStringLiteral("clearVariations"));
    clear->setFlat(true);
    clear->setCursor(Qt::PointingHandCursor);
    Look::setButton(clear, ButtonVariant::text, ButtonShape::compact, Accent::danger);
    connect(clear, &QPushButton::clicked, &m_model, &AiVariationsModel::clear);
    layout->addWidget(EditorLook::headingRow(QStringLiteral("AI Generated Variations"), clear));
    // The cards come in slices as the page scrolls: a reply of any length builds what is seen.
    auto* cards = new SliceLoader(layout, int(m_model.aiVariations().size()),
                                  [this](int i) -> QWidget* { return new AiVariationCard(m_model, i); }, cardsPerSlice);
    cards->setObjectName(QStringLiteral("variationRows"));
    return body;
}

// The panel paints its own rounded tint and border in the primary colour, inset by half a pixel
// like the warning box.
void AiVariationPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(withOpacity(AppColors::primary, 0.35), 1));
    painter.setBrush(withOpacity(AppColors::primary, 0.06));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), Radius::lg, Radius::lg);
}
