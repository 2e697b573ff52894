/*
 * Builds the frame shared by the recovery pages: a back button that pops the current navigator
 * page, and a scroll area filling the widget. In the scroll area a centred card stacks the emblem,
 * the title, an optional explanation and the form column headed by the red box. Subclasses fill
 * form(), register their button with setSubmitButton and report outcomes through showError. m_back
 * and m_scroll are direct children placed by hand in resizeEvent, with the back button raised
 * above the scroll area. The AuthProvider connection is made on the first show and then keeps the
 * registered button's loading state current.
 */
#include "presentation/features/auth/recovery_screen.h"

#include "core/app_scope.h"
#include "widgets/navigation/navigator.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/look.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/metrics.h"
#include "widgets/theme/theme_context_extension.h"
#include "providers/auth_provider.h"
#include "widgets/backdrop.h"
#include "widgets/card.h"
#include "widgets/error_box.h"
#include "widgets/icon_button.h"
#include "widgets/icon_view.h"
#include "widgets/primary_button.h"
#include "widgets/themed_label.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The back button is centred in the 56 px title bar, and the content begins 56 + 8 = 64 px down,
// below it.
constexpr int emblemSize = 72;
constexpr int cardPadding = 32;
constexpr int titleBarHeight = 56;

} // namespace

RecoveryScreen::RecoveryScreen(Emblem emblem, const QString& title, const QString& explanation, QWidget* parent)
    : QWidget(parent), m_back(new IconButton(AppIcon::arrowBack, this)), m_scroll(new QScrollArea(this)),
      m_card(new Card(Card::Fill::glass)), m_title(new ThemedLabel(title, TextTone::text)),
      m_errorBox(new ErrorBox(false)), m_form(new QVBoxLayout)
{
    m_back->setObjectName(QStringLiteral("back"));
    m_errorBox->setObjectName(QStringLiteral("errorBox"));
    m_back->setToolTip(QStringLiteral("Back"));
    connect(m_back, &IconButton::clicked, this, [this] { Navigator::of(this).pop(); });

    m_title->setObjectName(QStringLiteral("title"));
    m_title->setFont(AppFonts::font(TextRole::display));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setWordWrap(true);

    auto* card = new QVBoxLayout(m_card);
    card->setContentsMargins(cardPadding, cardPadding, cardPadding, cardPadding);
    card->setSpacing(0);
    // The large indigo sign at the top of the card.
    auto* sign = new IconView(emblem == Emblem::lockOpen ? AppIcon::lockOpen : AppIcon::lockReset, emblemSize);
    sign->setObjectName(QStringLiteral("emblem"));
    sign->setIconColor(AppColors::primary);
    card->addWidget(sign, 0, Qt::AlignHCenter);
    card->addSpacing(Spacing::lg);
    card->addWidget(m_title);
    // Without an explanation, m_explanation stays null and its spacing is skipped.
    if (!explanation.isEmpty()) {
        m_explanation = new ThemedLabel(explanation, TextTone::text70);
        m_explanation->setObjectName(QStringLiteral("explanation"));
        m_explanation->setFont(AppFonts::font(TextRole::bodyLarge));
        m_explanation->setAlignment(Qt::AlignCenter);
        m_explanation->setWordWrap(true);
        card->addSpacing(Spacing::sm);
        card->addWidget(m_explanation);
    }
    card->addSpacing(28);
    // The red box heads the form; hidden, it takes no room and no spacing.
    m_form->setSpacing(Spacing::md);
    m_form->addWidget(m_errorBox);
    card->addLayout(m_form);

    m_card->setMaximumWidth(maxCardWidth);
    m_card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto* content = new QWidget;
    // The content, like the viewport below, paints no background, so the backdrop drawn in
    // paintEvent shows through.
    content->setAttribute(Qt::WA_TranslucentBackground);
    content->setAutoFillBackground(false);
    auto* centre = new QVBoxLayout(content);
    centre->setContentsMargins(20, titleBarHeight + 8, 20, 32);
    // Stretches rather than an alignment, so the card takes its full width
    // and the height its wrapped texts need at that width.
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(m_card, 1);
    row->addStretch();
    centre->addStretch();
    centre->addLayout(row);
    centre->addStretch();

    m_scroll->setObjectName(QStringLiteral("recoveryScroll"));
    m_scroll->setWidget(content);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Look::setSurface(m_scroll, Surface::clear);
    m_scroll->viewport()->setAutoFillBackground(false);

    // The title bar lies over the body, which the gradient fills from the top.
    m_back->raise();
    applyThemeColors();
}

QString RecoveryScreen::errorMessage() const { return m_errorBox->message(); }

// This only stores the button. Its loading state is set at the next show or the next provider
// change.
void RecoveryScreen::setSubmitButton(PrimaryButton* button)
{
    m_submit = button;
}

void RecoveryScreen::showError(const std::optional<QString>& message)
{
    if (message)
        m_errorBox->showMessage(*message);
    else
        m_errorBox->clear();
}

void RecoveryScreen::paintEvent(QPaintEvent*) { paintBackdrop(this); }

void RecoveryScreen::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Palette and style changes can switch the theme, so the back arrow is recoloured from the new
    // text colour.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        applyThemeColors();
}

void RecoveryScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    applyThemeColors();
    // On a page of the window now, so the sign-in notifier can be reached.
    if (!m_listening) {
        m_listening = true;
        connect(&AppScope::read<AuthProvider>(this), &ChangeNotifier::changed, this, &RecoveryScreen::updateLoading);
    }
    updateLoading();
}

void RecoveryScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // This widget has no layout, so the scroll area is sized to cover all of it by hand.
    m_scroll->setGeometry(rect());
    // The back button sits 8 px from the left and is centred in the bar; a 40 px button, for
    // example, gets y = (56 − 40) / 2 = 8.
    m_back->move(8, (titleBarHeight - m_back->height()) / 2);
}

void RecoveryScreen::applyThemeColors()
{
    m_back->setIconColor(ThemeContextExtension(this).textColor());
}

void RecoveryScreen::updateLoading()
{
    // Until a subclass registers a button there is nothing to update.
    if (m_submit)
        m_submit->setLoading(AppScope::read<AuthProvider>(this).isLoading());
}
