/*
 * Builds the desktop publishing page as a scrolling column of widgets and keeps it in step with
 * DesktopUploadModel. The constructor assembles the current-version card, the publish form and the
 * uploading panel. It wires each field's typing into the model's setters, the zone into pickFile
 * and the button into publish. It then routes the model's `changed` to render and its `message` to
 * the message bar. render is the one place that copies model state into widgets, so a model change
 * reaches the screen only through a `changed` emission. The constructor ends with one render and
 * then the first fetch of the published build.
 */
#include "presentation/features/admin/desktop_upload/desktop_upload_tab.h"

#include "core/text/outside_text.h"
#include "presentation/features/admin/desktop_upload/desktop_upload_model.h"
#include "presentation/features/admin/desktop_upload/package_zone.h"
#include "widgets/card.h"
#include "widgets/icon_view.h"
#include "widgets/navigation/message_bar.h"
#include "widgets/primary_button.h"
#include "widgets/spinner.h"
#include "widgets/text_area_field.h"
#include "widgets/text_field.h"
#include "widgets/themed_label.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/look.h"
#include "widgets/theme/metrics.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Every label built here wraps its text and takes the font of the given role; the tone sets its
// colour.
ThemedLabel* textLabel(const QString& text, TextTone tone, TextRole role)
{
    auto* label = new ThemedLabel(text, tone);
    label->setFont(AppFonts::font(role));
    label->setWordWrap(true);
    return label;
}

// The package dialog: the kinds of package the server takes.
std::optional<QString> choosePackage(QWidget* parent)
{
    // The filter lists the same six extensions that the zone names in its prompt.
    const QString path = QFileDialog::getOpenFileName(parent, QStringLiteral("Select Desktop Package File"), QString(),
                                                      QStringLiteral("Desktop packages (*.exe *.msi *.zip *.dmg *.appx *.msix)"));
    // An empty path is how the dialog reports a cancel, so it becomes no value and the model takes
    // nothing.
    return path.isEmpty() ? std::nullopt : std::optional(path);
}

} // namespace

// Most widgets are created here without a parent; each one gets a parent when it is added to a
// layout in the builders below.
DesktopUploadTab::DesktopUploadTab(QWidget* parent)
    : QWidget(parent), m_model(new DesktopUploadModel(this)), m_fetching(new Spinner(18)), m_currentDetails(new QWidget),
      m_version(textLabel(QString(), TextTone::text, TextRole::bodyLarge)),
      m_buildCode(textLabel(QString(), TextTone::text, TextRole::bodyLarge)), m_notesBlock(new QWidget),
      m_notes(textLabel(QString(), TextTone::text70, TextRole::body)), m_linkBlock(new QWidget), m_link(new QLabel),
      m_zone(new PackageZone), m_versionField(new TextField(QStringLiteral("Release Version"))),
      m_buildCodeField(new TextField(QStringLiteral("Build Code"))),
      m_notesField(new TextAreaField(QStringLiteral("Release Notes / Changelog"), 4)),
      m_notesError(textLabel(QString(), TextTone::error, TextRole::caption)),
      m_publish(new PrimaryButton(QStringLiteral("PUBLISH DESKTOP UPDATE")))
{
    setObjectName(QStringLiteral("desktopUploadTab"));
    // The picker parents the dialog on this page, and the model calls it only from pickFile.
    m_model->setFilePicker([this] { return choosePackage(this); });

    auto* column = new QWidget;
    column->setMaximumWidth(900);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, Spacing::md, Spacing::xl);
    layout->setSpacing(Spacing::md);
    auto* heading = textLabel(QStringLiteral("Desktop Version Manager"), TextTone::text, TextRole::title);
    layout->addWidget(heading);
    layout->addWidget(textLabel(QStringLiteral("Publish, track, and manage production updates for the desktop Windows/macOS clients."),
                                TextTone::text60, TextRole::bodyLarge));
    layout->addWidget(currentVersionCard());
    layout->addSpacing(Spacing::xs);
    layout->addWidget(textLabel(QStringLiteral("Publish New Build"), TextTone::text, TextRole::heading));
    // Both the form and the uploading panel sit in the column, and render shows exactly one of
    // them according to the model's upload state.
    m_form = publishForm();
    m_uploading = uploadingPanel();
    layout->addWidget(m_form);
    layout->addWidget(m_uploading);
    layout->addStretch();

    auto* content = new QWidget;
    auto* centre = new QHBoxLayout(content);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addWidget(column);
    Look::setSurface(content, Surface::clear);
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // Resizable, so the content widget follows the viewport's width while the column keeps its
    // 900-pixel maximum.
    scroll->setWidgetResizable(true);
    Look::setSurface(scroll, Surface::clear);
    scroll->setWidget(content);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    connect(m_model, &DesktopUploadModel::changed, this, &DesktopUploadTab::render);
    // Each message kind maps to one presentation: success to the bar's success style, warning to
    // orange, failure to the error colour.
    connect(m_model, &DesktopUploadModel::message, this, [this](const QString& text, DesktopUploadModel::MessageKind kind) {
        switch (kind) {
        case DesktopUploadModel::MessageKind::success:
            MessageBar::showSuccess(this, text);
            break;
        case DesktopUploadModel::MessageKind::warning:
            MessageBar::show(this, text, AppColors::orange);
            break;
        case DesktopUploadModel::MessageKind::failure:
            MessageBar::show(this, text, AppColors::error);
            break;
        }
    });
    // Rendered once before the fetch so the card and form start from the model's initial state.
    // fetchCurrentVersion then emits `changed` itself, which shows the spinner.
    render();
    m_model->fetchCurrentVersion();
}

QWidget* DesktopUploadTab::currentVersionCard()
{
    auto* card = new Card(Card::Fill::glass);
    card->setObjectName(QStringLiteral("currentVersionCard"));
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(Spacing::lg, Spacing::lg, Spacing::lg, Spacing::lg);
    layout->setSpacing(Spacing::sm);
    auto* header = new QHBoxLayout;
    header->setSpacing(Spacing::xs);
    auto* icon = new IconView(AppIcon::info, 20);
    icon->setIconColor(AppColors::primary);
    header->addWidget(icon);
    auto* caption = textLabel(QStringLiteral("CURRENT ACTIVE VERSION ON SERVER"), TextTone::primary, TextRole::caption);
    header->addWidget(caption, 1);
    layout->addLayout(header);

    // The spinner and m_currentDetails share the card, and render shows one or the other depending
    // on the fetch state.
    m_fetching->setObjectName(QStringLiteral("fetchingCurrent"));
    m_fetching->setColor(AppColors::primary);
    layout->addWidget(m_fetching);

    auto* details = new QVBoxLayout(m_currentDetails);
    details->setContentsMargins(0, 0, 0, 0);
    details->setSpacing(Spacing::sm);
    auto* figures = new QHBoxLayout;
    figures->setSpacing(Spacing::xxl);
    m_version->setObjectName(QStringLiteral("currentVersion"));
    m_buildCode->setObjectName(QStringLiteral("currentBuildCode"));
    figures->addWidget(m_version);
    figures->addWidget(m_buildCode);
    figures->addStretch();
    details->addLayout(figures);

    auto* notes = new QVBoxLayout(m_notesBlock);
    notes->setContentsMargins(0, 0, 0, 0);
    notes->setSpacing(Spacing::xxs);
    notes->addWidget(textLabel(QStringLiteral("Release Notes:"), TextTone::text, TextRole::label));
    m_notes->setObjectName(QStringLiteral("currentNotes"));
    notes->addWidget(m_notes);
    details->addWidget(m_notesBlock);

    auto* link = new QVBoxLayout(m_linkBlock);
    link->setContentsMargins(0, 0, 0, 0);
    link->setSpacing(Spacing::xxs);
    link->addWidget(textLabel(QStringLiteral("Download Link:"), TextTone::text, TextRole::label));
    m_link->setObjectName(QStringLiteral("currentLink"));
    // Plain text, so any markup in the server's download link is shown literally instead of being
    // interpreted.
    m_link->setTextFormat(Qt::PlainText);   // the server's text
    // The link can be selected and copied but is not opened by a click.
    m_link->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_link->setWordWrap(true);
    QFont underlined = AppFonts::font(TextRole::body);
    underlined.setUnderline(true);
    m_link->setFont(underlined);
    Look::setTextColor(m_link, AppColors::secondary);
    link->addWidget(m_link);
    details->addWidget(m_linkBlock);
    layout->addWidget(m_currentDetails);
    return card;
}

QWidget* DesktopUploadTab::publishForm()
{
    auto* form = new QWidget;
    form->setObjectName(QStringLiteral("publishForm"));
    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(Spacing::md);
    // A click on the zone opens the file picker through the model; the zone itself holds no file.
    connect(m_zone, &QAbstractButton::clicked, m_model, &DesktopUploadModel::pickFile);
    layout->addWidget(m_zone);

    auto* row = new QHBoxLayout;
    row->setSpacing(Spacing::md);
    m_versionField->setObjectName(QStringLiteral("versionField"));
    m_versionField->setHint(QStringLiteral("e.g. 1.0.6"));
    m_buildCodeField->setObjectName(QStringLiteral("buildCodeField"));
    m_buildCodeField->setHint(QStringLiteral("e.g. 7"));
    // This is only a hint to input methods: any text can still be typed, and the model's validate
    // checks it.
    m_buildCodeField->lineEdit()->setInputMethodHints(Qt::ImhDigitsOnly);
    row->addWidget(m_versionField, 1);
    row->addWidget(m_buildCodeField, 1);
    layout->addLayout(row);

    m_notesField->setObjectName(QStringLiteral("notesField"));
    m_notesField->setHint(QStringLiteral("Describe new features, adjustments, or bug fixes..."));
    layout->addWidget(m_notesField);
    m_notesError->setObjectName(QStringLiteral("notesError"));
    m_notesError->hide();
    layout->addWidget(m_notesError);

    m_publish->setObjectName(QStringLiteral("publish"));
    layout->addWidget(m_publish);

    // Typing updates the model without a `changed`, so the page is not re-rendered on each
    // keystroke.
    connect(m_versionField, &TextField::textChanged, m_model, &DesktopUploadModel::setVersion);
    connect(m_buildCodeField, &TextField::textChanged, m_model, &DesktopUploadModel::setBuildCode);
    // The plain-text editor's signal carries no text, so the field's current text is read and
    // passed on.
    connect(m_notesField->editor(), &QPlainTextEdit::textChanged, this, [this] { m_model->setNotes(m_notesField->text()); });
    connect(m_publish, &QPushButton::clicked, m_model, &DesktopUploadModel::publish);
    return form;
}

QWidget* DesktopUploadTab::uploadingPanel()
{
    auto* panel = new Card(Card::Fill::glass);
    panel->setObjectName(QStringLiteral("uploadingPanel"));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(Spacing::xl, Spacing::xxl, Spacing::xl, Spacing::xxl);
    layout->setSpacing(Spacing::sm);
    auto* spinner = new Spinner(36);
    spinner->setColor(AppColors::primary);
    spinner->setLineWidth(3);
    layout->addWidget(spinner, 0, Qt::AlignHCenter);
    auto* working = textLabel(QStringLiteral("Uploading package and updating version settings..."), TextTone::text, TextRole::label);
    working->setAlignment(Qt::AlignCenter);
    layout->addWidget(working);
    auto* warning = textLabel(QStringLiteral("Please do not refresh or close this tab."), TextTone::text60, TextRole::body);
    warning->setAlignment(Qt::AlignCenter);
    layout->addWidget(warning);
    return panel;
}

void DesktopUploadTab::render()
{
    const DesktopUploadModel& model = *m_model;
    // The card.
    m_fetching->setVisible(model.isFetchingCurrent());
    m_currentDetails->setVisible(!model.isFetchingCurrent());
    const std::optional<DesktopUpdate>& current = model.currentUpdate();
    // A value the server left out shows as "None", and any present value is shortened to
    // OutsideText::lineChars.
    const auto shown = [](const std::optional<QString>& text) {
        return text ? OutsideText::cut(*text, OutsideText::lineChars) : QStringLiteral("None");
    };
    m_version->setText(QStringLiteral("Version: ") + shown(current ? current->latestVersion() : std::nullopt));
    m_buildCode->setText(QStringLiteral("Build Code: ") + shown(current ? current->latestBuildCodeText() : std::nullopt));
    // Notes and link fall back to empty text, and an empty one hides its whole block along with
    // its caption.
    const QString notes = current ? current->releaseNotes().value_or(QString()) : QString();
    const QString link = current ? current->downloadUrl().value_or(QString()) : QString();
    m_notesBlock->setVisible(!notes.isEmpty());
    m_notes->setText(OutsideText::cut(notes, OutsideText::pageChars));
    m_linkBlock->setVisible(!link.isEmpty());
    m_link->setText(OutsideText::cut(link, OutsideText::pageChars));

    // The form, or what stands in for it while publishing.
    m_form->setVisible(!model.isUploading());
    m_uploading->setVisible(model.isUploading());
    // Without a package the zone gets an empty name, which makes it show its prompt texts instead
    // of a file.
    m_zone->setPackage(model.package() ? model.package()->name : QString(),
                       model.package() ? DesktopUploadModel::sizeText(model.package()->size) : QString());
    // Only a text that differs is written back, as after a package fills the fields or a publish
    // clears them. A field that already matches what was typed is left untouched.
    if (m_versionField->text() != model.version())
        m_versionField->setText(model.version());
    if (m_buildCodeField->text() != model.buildCode())
        m_buildCodeField->setText(model.buildCode());
    if (m_notesField->text() != model.notes())
        m_notesField->setText(model.notes());
    // After a passing publish, or before any attempt, these texts are empty and clear the field
    // errors.
    m_versionField->setErrorText(model.versionError());
    m_buildCodeField->setErrorText(model.buildCodeError());
    m_notesError->setText(model.notesError());
    // The notes error has its own label, hidden whenever there is nothing to say.
    m_notesError->setVisible(!model.notesError().isEmpty());
}
