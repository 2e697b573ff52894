/*
 * Builds the registration form for a placement run and keeps it in step with the run model. The
 * fields start from the model's stored name, number and grade, and every edit is written straight
 * back, so the model always holds the latest input. Pressing "Start Test" validates the two text
 * fields and only then asks the model to start. Each model state change reruns refresh, which
 * mirrors the model's loading flag and error message onto the buttons and the error box.
 */
#include "presentation/features/exams/taking/pages/registration_page.h"

#include "widgets/navigation/navigator.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/metrics.h"
#include "presentation/features/exams/taking/assessment_run_model.h"
#include "presentation/features/exams/taking/pages/page_effects.h"
#include "widgets/card.h"
#include "widgets/dropdown_field.h"
#include "widgets/entry_effect.h"
#include "widgets/error_box.h"
#include "widgets/icon_view.h"
#include "widgets/primary_button.h"
#include "widgets/text_field.h"
#include "widgets/themed_label.h"
#include "widgets/tinted_icon.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// All child widgets are created in the initialiser list, so the members are set before any layout
// or connection below uses them.
RegistrationPage::RegistrationPage(AssessmentRunModel& run, QWidget* parent)
    : QWidget(parent), m_run(run), m_name(new TextField(QStringLiteral("Full Name"))),
      m_whatsapp(new TextField(QStringLiteral("WhatsApp Number"))),
      m_grade(new DropdownField(QStringLiteral("Select Your Grade"))), m_error(new ErrorBox(true)),
      m_back(new QPushButton(QStringLiteral("Back"))), m_start(new PrimaryButton(QStringLiteral("Start Test")))
{
    setObjectName(QStringLiteral("registrationPage"));
    m_name->setObjectName(QStringLiteral("fullName"));
    m_whatsapp->setObjectName(QStringLiteral("whatsappNumber"));
    m_grade->setObjectName(QStringLiteral("grade"));
    m_error->setObjectName(QStringLiteral("errorBox"));
    m_back->setObjectName(QStringLiteral("registrationBack"));
    m_start->setObjectName(QStringLiteral("startTest"));

    auto* card = new Card(Card::Fill::glass);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(28, 28, 28, 28);
    column->setSpacing(Spacing::md);

    auto* badge = new TintedIcon(AppIcon::assignment, AppColors::primary, 72);
    badge->setIconShare(0.5);
    column->addWidget(badge, 0, Qt::AlignHCenter);
    auto* title = new ThemedLabel(QStringLiteral("Assessment Test"));
    title->setFont(AppFonts::font(FontTokens::registrationTitle));
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    auto* intro = new ThemedLabel(QStringLiteral("Please fill in your details to start the assessment. This helps us "
                                                 "customize your learning path."),
                                  TextTone::text70);
    intro->setFont(AppFonts::font(TextRole::bodyLarge));
    intro->setAlignment(Qt::AlignCenter);
    intro->setWordWrap(true);
    column->addWidget(intro);
    column->addSpacing(Spacing::xxs);

    // Filling the fields from the model means that coming back to this page shows what was typed
    // before. The validators are the model's static checks, which return the problem found in the
    // text, if any.
    m_name->setText(run.name());
    m_name->setValidator([](const QString& text) { return AssessmentRunModel::nameProblem(text); });
    m_whatsapp->setText(run.whatsapp());
    m_whatsapp->lineEdit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    m_whatsapp->setValidator([](const QString& text) { return AssessmentRunModel::whatsappProblem(text); });
    // Twelve items, labelled "Grade 1" to "Grade 12", each carrying its number as the value. The
    // model's selected grade picks the starting item.
    QList<std::pair<QString, QVariant>> grades;
    for (int grade = 1; grade <= 12; ++grade)
        grades.append({QStringLiteral("Grade %1").arg(grade), grade});
    m_grade->setItems(grades, run.selectedGrade());
    column->addWidget(m_name);
    column->addWidget(m_whatsapp);
    column->addWidget(m_grade);
    column->addWidget(m_error);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(Spacing::sm);
    m_back->setMinimumHeight(48);
    m_back->setCursor(Qt::PointingHandCursor);
    buttons->addWidget(m_back, 1);
    buttons->addWidget(m_start, 1);
    column->addLayout(buttons);

    showCentredCard(this, card, 500);

    // Each keystroke writes to the model through textChanged, so start reads nothing from the
    // fields itself.
    connect(m_name, &TextField::textChanged, this, [this](const QString& text) { m_run.setName(text); });
    connect(m_whatsapp, &TextField::textChanged, this, [this](const QString& text) { m_run.setWhatsapp(text); });
    // QComboBox emits activated only for a user's choice. The preselection made by setItems
    // therefore never writes back to the model.
    connect(m_grade, &QComboBox::activated, this, [this] { m_run.setSelectedGrade(m_grade->currentValue().toInt()); });
    connect(m_back, &QPushButton::clicked, this, [this] { Navigator::of(this).pop(); });
    connect(m_start, &PrimaryButton::clicked, this, &RegistrationPage::start);
    // Connected before the first refresh, so no later model change is missed.
    connect(&m_run, &AssessmentRunModel::stateChanged, this, &RegistrationPage::refresh);

    EntryEffect::play(card, {.ms = 500, .slideFrom = {0, 0.05}});
    // Runs once by hand so the loading and error state at construction shows before any signal
    // arrives.
    refresh();
}

void RegistrationPage::start()
{
    // Only the name and number are checked. validateAll returning false leaves the run unstarted
    // and the problems shown on the fields.
    if (!TextField::validateAll({m_name, m_whatsapp}))
        return;
    m_run.startTest();
}

void RegistrationPage::refresh()
{
    // While the model loads, the start button shows its loading state and Back is disabled, so the
    // page cannot be popped mid-request.
    const bool loading = m_run.isLoading();
    m_start->setLoading(loading);
    m_back->setEnabled(!loading);
    // The model's error message fills the box, and without one the box is cleared, so a past
    // failure disappears once the state no longer carries it.
    if (const std::optional<QString> error = m_run.errorMessage())
        m_error->showMessage(*error);
    else
        m_error->clear();
}
