/*
 * Carries out the editor's operations on the draft and tells the views when to redraw. Most
 * operations forward to the draft or one of its parts. Parts that can refuse an edit return
 * whether it happened, and `changedWhen` emits `changed` only then. Uploads use the injected
 * picker and the client, and apply their result when the reply arrives. `save` runs the form
 * checks and then the type check, builds the record, and either closes with local questions in
 * practice mode or saves on the server. `m_isSaving` and `m_isUploadingImage` keep a second save
 * or figure upload from starting while one runs.
 */
#include "presentation/features/exams/editor/question_editor_model.h"

#include "presentation/features/exams/editor/ai_variations/ai_variations_model.h"

#include <QRandomGenerator>
#include <QVariant>

// `m_existing` is declared before `m_draft`, so it is already set when the draft's initializer
// reads it. The AI model is parented to this object and gets a reference back to it.
QuestionEditorModel::QuestionEditorModel(int initialGrade, const std::optional<AssessmentQuestion>& existingQuestion,
                                         bool practiceMode, QObject* parent)
    : QObject(parent), m_existing(existingQuestion), m_practiceMode(practiceMode),
      m_draft(m_existing ? QuestionDraft::of(*m_existing, initialGrade) : QuestionDraft::blank(initialGrade)),
      m_aiVariations(new AiVariationsModel(*this, this))
{
    // The AI section's messages leave through this model's own `message` signal, so the screen
    // listens to one source.
    connect(m_aiVariations, &AiVariationsModel::message, this, &QuestionEditorModel::message);
}

void QuestionEditorModel::changedWhen(bool didChange)
{
    if (didChange)
        Q_EMIT changed();
}

// Grade changes emit nothing; no answer editor depends on the grade.
void QuestionEditorModel::setGrade(int grade) { m_draft.grade = grade; }

void QuestionEditorModel::changeType(QuestionType type)
{
    m_draft.changeType(type);
    Q_EMIT changed();
}

// ---- Figure ----

void QuestionEditorModel::removeFigure()
{
    m_draft.questionImage.clear();
    m_draft.isSvg = false;
    Q_EMIT figureChanged();
    Q_EMIT changed();   // the geometric canvas loses its figure too
}

void QuestionEditorModel::setSvgLabels(const QList<FigureLabel>& labels)
{
    m_draft.svgLabels = labels;
    // Label edits redraw only the figure, not the answer editor.
    Q_EMIT figureChanged();
}

namespace {

// The extension check ignores case, so "Map.SVG" counts as an SVG.
bool isSvgName(const QString& fileName) { return fileName.toLower().endsWith(QLatin1String(".svg")); }

} // namespace

void QuestionEditorModel::pickAndUploadQuestionFile()
{
    // A second pick while the figure upload runs is ignored.
    if (m_isUploadingImage)
        return;
    m_isUploadingImage = true;
    Q_EMIT figureChanged();
    // `finish` clears the busy flag and redraws the figure. Every exit calls it, including the
    // asynchronous reply, so the flag cannot stay set.
    const auto finish = [this] {
        m_isUploadingImage = false;
        Q_EMIT figureChanged();
    };
    // Without a picker, a default `PickedFile` goes through the checks below.
    const PickedFile file = m_pickFile ? m_pickFile() : PickedFile{};
    if (file.failed()) {
        showMessage(QStringLiteral("Error picking file: ") + file.error);
        return finish();
    }
    // A file with no bytes ends quietly, with no message.
    if (file.bytes.isEmpty())
        return finish();
    const QString name = file.name;
    // The name is captured by value because `file` is gone when the reply arrives. It decides the
    // SVG flag only after success.
    m_client.upload(file.bytes, name).then(this, [this, name, finish](const ApiResult<FileUploadReply>& reply) {
        if (reply.ok()) {
            m_draft.questionImage = reply.value().fileUrl();
            m_draft.isSvg = isSvgName(name);
            // The old labels belonged to the previous figure, so a new figure starts without any.
            m_draft.svgLabels.clear();
            Q_EMIT changed();   // the geometric canvas shows the figure
        } else {
            showMessage(FailureWording{.refusal = QStringLiteral("Failed to upload question image"),
                                       .readsMessage = false,
                                       .errorPrefix = QStringLiteral("Error picking file: ")}
                            .of(reply.error()));
        }
        finish();
    });
}

// Shared by the option and matching uploads. Unlike the figure upload it sets no busy flag, so
// several of these can run at once.
void QuestionEditorModel::pickAndUpload(const QString& notice, const QString& failure, const QString& errorPrefix,
                                        const std::function<void(const QString&, bool)>& done)
{
    const PickedFile file = m_pickFile ? m_pickFile() : PickedFile{};
    if (file.failed()) {
        showMessage(errorPrefix + file.error);
        return;
    }
    if (file.bytes.isEmpty())
        return;
    // The notice stays for one second, in the non-success colour.
    showMessage(notice, false, 1);
    const QString name = file.name;
    const FailureWording uploading{.refusal = failure, .readsMessage = false, .errorPrefix = errorPrefix};
    m_client.upload(file.bytes, name).then(this, [this, name, done, uploading](const ApiResult<FileUploadReply>& reply) {
        if (!reply.ok())
            return showMessage(uploading.of(reply.error()));
        done(reply.value().fileUrl(), isSvgName(name));
    });
}

// ---- Choice editor ----

void QuestionEditorModel::addEmptyOption()
{
    m_draft.entries.addEmptyOption();
    Q_EMIT changed();
}

void QuestionEditorModel::removeOption(int index) { changedWhen(m_draft.entries.removeOption(index)); }

void QuestionEditorModel::chooseOption(int index)
{
    m_draft.entries.chooseOption(index);
    Q_EMIT changed();
}

void QuestionEditorModel::setMarked(int index, bool marked) { changedWhen(m_draft.entries.setMarked(index, marked)); }

void QuestionEditorModel::clearOptionPicture(int index) { changedWhen(m_draft.entries.clearPicture(index, true)); }

void QuestionEditorModel::pickAndUploadOptionFile(int index)
{
    // The result goes to the option the button belonged to, wherever it is
    // by then; when it was removed meanwhile the result is dropped.
    const std::optional<quint64> key = m_draft.entries.keyAt(index, true);
    // An index that names no entry gives no key, and no picker is opened.
    if (!key)
        return;
    pickAndUpload(QStringLiteral("Uploading option file..."), QStringLiteral("Failed to upload option image"),
                  QStringLiteral("Error picking option file: "), [this, key = *key](const QString& fileUrl, bool isSvg) {
                      // `setPicture` returns false when the entry with that key was removed
                      // meanwhile. The result is then dropped without a message.
                      if (!m_draft.entries.setPicture(key, true, fileUrl, isSvg))
                          return;
                      Q_EMIT changed();
                      showMessage(QStringLiteral("Option file uploaded successfully!"), true);
                  });
}

// ---- Matching pairs ----

void QuestionEditorModel::addEmptyMatchingPair()
{
    m_draft.entries.addEmptyPair();
    Q_EMIT changed();
}

void QuestionEditorModel::removeMatchingPair(int index) { changedWhen(m_draft.entries.removePair(index)); }

void QuestionEditorModel::clearMatchingPicture(int index, bool isLeft)
{
    changedWhen(m_draft.entries.clearPicture(index, isLeft));
}

void QuestionEditorModel::pickAndUploadMatchingFile(int index, bool isLeft)
{
    const std::optional<quint64> key = m_draft.entries.keyAt(index, isLeft);
    if (!key)
        return;
    pickAndUpload(QStringLiteral("Uploading file..."), QStringLiteral("Failed to upload image"),
                  QStringLiteral("Error picking file: "),
                  [this, key = *key, isLeft](const QString& fileUrl, bool isSvg) {
                      if (!m_draft.entries.setPicture(key, isLeft, fileUrl, isSvg))
                          return;
                      Q_EMIT changed();
                      showMessage(QStringLiteral("File uploaded successfully!"), true);
                  });
}

// ---- Statements and steps ----

void QuestionEditorModel::addEntry()
{
    m_draft.entries.append();
    Q_EMIT changed();
}

void QuestionEditorModel::removeEntry(int index)
{
    // This operation checks its own bounds and emits `changed` only for a valid index.
    if (index < 0 || index >= m_draft.entries.size())
        return;
    m_draft.entries.removeAt(index);
    Q_EMIT changed();
}

// The draft picks the template from the type: dropdown tags for statements, input tags otherwise.
void QuestionEditorModel::insertTag(int index) { changedWhen(m_draft.entries.insertTag(index, m_draft.tagTemplate())); }

// ---- Grid (MATRIX_MCQ) ----

void QuestionEditorModel::addEmptyRow()
{
    m_draft.grid.addEmptyRow(m_draft.entries);
    Q_EMIT changed();
}

void QuestionEditorModel::removeRow(int index) { changedWhen(m_draft.grid.removeRow(m_draft.entries, index)); }

void QuestionEditorModel::addEmptyColumn()
{
    m_draft.grid.addEmptyColumn(m_draft.entries);
    Q_EMIT changed();
}

void QuestionEditorModel::removeColumn(int index) { changedWhen(m_draft.grid.removeColumn(m_draft.entries, index)); }

void QuestionEditorModel::chooseMatrixAnswer(int row, int column)
{
    changedWhen(m_draft.grid.choose(m_draft.entries, row, column));
}

// ---- Table (MATRIX_INPUT) ----

void QuestionEditorModel::addEmptyRowForInput()
{
    m_draft.table.addEmptyRow(m_draft.entries);
    Q_EMIT changed();
}

void QuestionEditorModel::removeRowForInput(int index)
{
    changedWhen(m_draft.table.removeRow(m_draft.entries, index));
}

void QuestionEditorModel::addEmptyColumnForInput()
{
    m_draft.table.addEmptyColumn(m_draft.entries);
    Q_EMIT changed();
}

void QuestionEditorModel::removeColumnForInput(int index)
{
    changedWhen(m_draft.table.removeColumn(m_draft.entries, index));
}

void QuestionEditorModel::setCellInput(int row, int column, bool isInput)
{
    changedWhen(m_draft.table.setInput(m_draft.entries, row, column, isInput));
}

// ---- Geometric ----

void QuestionEditorModel::placeNode(const QPointF& tap, const QSizeF& canvas)
{
    // Checked before the tap is converted, so no point is ever placed on an empty canvas.
    if (m_draft.questionImage.isEmpty()) {
        showMessage(QStringLiteral("Please upload a background image first to place nodes."));
        return;
    }
    // The tap is stored as a percentage of the canvas size, not in pixels.
    m_draft.geometry.placeNode(tapToPercent(tap, canvas));
    Q_EMIT changed();
}

void QuestionEditorModel::setNodeLabel(int index, const QString& label)
{
    // A label change emits only `nodesChanged`, so the page's answer editor is not rebuilt.
    if (m_draft.geometry.setNodeLabel(index, label))
        Q_EMIT nodesChanged();
}

void QuestionEditorModel::setNodeFixed(int index, bool isFixed)
{
    changedWhen(m_draft.geometry.setNodeFixed(index, isFixed));
}

void QuestionEditorModel::removeNode(int index) { changedWhen(m_draft.geometry.removeNode(index)); }

void QuestionEditorModel::setGeometryLinesCount(int count)
{
    m_draft.geometry.setLinesCount(count);
    Q_EMIT changed();
}

void QuestionEditorModel::setHideGeometryNodes(bool hide)
{
    m_draft.geometry.setHidesNodes(hide);
    Q_EMIT changed();
}

void QuestionEditorModel::addConnection()
{
    // The geometry refuses a connection while fewer than two nodes exist; the user gets a message
    // instead of a redraw.
    if (!m_draft.geometry.addConnection()) {
        showMessage(QStringLiteral("Need at least 2 nodes to add a connection."));
        return;
    }
    Q_EMIT changed();
}

void QuestionEditorModel::setConnectionEnd(int index, bool first, const QString& nodeId)
{
    changedWhen(m_draft.geometry.setConnectionEnd(index, first, nodeId));
}

void QuestionEditorModel::removeConnection(int index) { changedWhen(m_draft.geometry.removeConnection(index)); }

// ---- AI variations ----

const QList<AssessmentQuestion>& QuestionEditorModel::aiVariations() const { return m_aiVariations->aiVariations(); }

const QList<bool>& QuestionEditorModel::aiVariationSelected() const { return m_aiVariations->aiVariationSelected(); }

void QuestionEditorModel::setAiVariations(const QList<AssessmentQuestion>& variations, const QList<bool>& selected)
{
    m_aiVariations->setVariations(variations, selected);
}

// ---- Saving ----

bool QuestionEditorModel::checkForm()
{
    const FormErrors errors = m_draft.formErrors();
    // The signal goes out even when every check passes, and its empty errors clear the messages
    // under the fields.
    Q_EMIT formChecked(errors);
    return !errors.any();
}

AssessmentQuestion QuestionEditorModel::buildCurrentQuestionPayload() const
{
    return m_draft.buildRecord(m_draft.currentAnswers());
}

QString QuestionEditorModel::generateMongoObjectId()
{
    static const char digits[] = "0123456789abcdef";
    QString id;
    id.reserve(24);
    for (int i = 0; i < 24; ++i)
        id.append(QLatin1Char(digits[QRandomGenerator::global()->bounded(16)]));
    return id;
}

void QuestionEditorModel::save()
{
    // A repeated press while a save runs is ignored.
    if (m_isSaving)
        return;
    // The form checks come first and show under the fields. The type's problem appears in the
    // message bar only once the form passes.
    if (!checkForm())
        return;
    if (const auto problem = m_draft.typeProblem()) {
        showMessage(*problem);
        return;
    }
    // `finishPractice` does not clear the flag. `closeRequested` follows instead.
    setSaving(true);
    const AssessmentQuestion record = m_draft.buildRecord(m_draft.currentAnswers());
    if (m_practiceMode)
        finishPractice(record);
    else
        saveToServer(record);
}

void QuestionEditorModel::finishPractice(const AssessmentQuestion& record)
{
    QList<AssessmentQuestion> questions;
    AssessmentQuestion first = record;
    // An edited question keeps its id when it has one. Otherwise it gets a new one.
    first.setId(m_existing && m_existing->hasId() ? m_existing->id() : generateMongoObjectId());
    questions.append(first);
    // Each ticked variation is copied and given a fresh id; the AI model's own list is not
    // touched.
    for (AssessmentQuestion variation : m_aiVariations->tickedVariations()) {
        variation.setId(generateMongoObjectId());
        questions.append(variation);
    }
    if (questions.size() >= 2) {
        // With two or more questions exactly one is Classwork. For three, `bounded(3)` picks index
        // 0, 1 or 2, and the other two get false.
        const int classwork = int(QRandomGenerator::global()->bounded(quint32(questions.size())));
        for (int i = 0; i < questions.size(); ++i)
            questions[i].setClasswork(i == classwork);
    } else {
        questions[0].setClasswork(false);
    }
    if (m_existing)
        showMessage(QStringLiteral("Question updated"), true);
    else if (questions.size() == 1)
        showMessage(QStringLiteral("Saved 1 practice question"), true);
    else
        showMessage(QStringLiteral("Saved ") + QString::number(questions.size())
                        + QStringLiteral(" questions (1 randomly set for Classwork)"),
                    true);
    // The list travels wrapped in a QVariant, as the `closeRequested` signal requires.
    Q_EMIT closeRequested(QVariant::fromValue(questions));
}

void QuestionEditorModel::saveToServer(const AssessmentQuestion& record)
{
    // An existing question is saved under its id as an update; without one, no id is sent and a
    // new question is created.
    const std::optional<QString> id = m_existing ? std::optional(m_existing->id()) : std::nullopt;
    m_client.save(id, record).then(this, [this](const ApiResult<Done>& result) {
        if (result.ok()) {
            showMessage(m_existing ? QStringLiteral("Question updated") : QStringLiteral("Question created"), true);
            Q_EMIT closeRequested(true);
            return;
        }
        showMessage(FailureWording{.refusal = QStringLiteral("Failed to save question"),
                                   .errorPrefix = QStringLiteral("Network error saving question: ")}
                        .of(result.error()));
        // After a failure the saving flag is cleared so the user can try again. After success it
        // stays set while the page closes.
        setSaving(false);
    });
}

void QuestionEditorModel::setSaving(bool saving)
{
    m_isSaving = saving;
    Q_EMIT savingChanged(saving);
}

void QuestionEditorModel::showMessage(const QString& text, bool isSuccess, int seconds)
{
    // By default a message shows in the failure colour for three seconds.
    Q_EMIT message(text, isSuccess, seconds);
}
