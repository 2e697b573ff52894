#pragma once

#include "platform/picked_file.h"
#include "presentation/features/exams/editor/question_draft.h"
#include "services/assessment_questions_client.h"

#include <QObject>

#include <functional>
#include <optional>

class AiVariationsModel;

// The assessment question editor without widgets: the question being edited
// (a `QuestionDraft`, whose parts hold the rules of each answer editor), the
// uploads, the AI variations and the save. The screen and its sections are
// views over it: they call its operations and redraw on its signals, which it
// gives after each change its parts agree to.
class QuestionEditorModel : public QObject {
    Q_OBJECT

public:
    using Entry = QuestionEntries::Entry;
    using FormErrors = QuestionDraft::FormErrors;

    using FilePicker = std::function<PickedFile()>;

    QuestionEditorModel(int initialGrade, const std::optional<AssessmentQuestion>& existingQuestion, bool practiceMode,
                        QObject* parent = nullptr);

    // How files are chosen (the screen's file dialog; tests give a fixed file).
    void setFilePicker(FilePicker picker) { m_pickFile = std::move(picker); }

    // The question as it stands, with its parts.
    const QuestionDraft& draft() const { return m_draft; }
    bool isEdit() const { return m_existing.has_value(); }
    bool practiceMode() const { return m_practiceMode; }

    // ---- The fields every question has ----
    int grade() const { return m_draft.grade; }
    void setGrade(int grade);
    QuestionType type() const { return m_draft.type; }
    // The type's code as it is saved: the question's own, even one of no known type.
    const QString& typeCode() const { return m_draft.typeCode; }
    // Picks a type: sets it and prepares that type's editor; clears nothing.
    void changeType(QuestionType type);

    QString descriptiveText() const { return m_draft.descriptiveText; }
    QString questionText() const { return m_draft.questionText; }
    QString marksText() const { return m_draft.marksText; }
    QString shortAnswer() const { return m_draft.shortAnswer; }
    QString prefix() const { return m_draft.prefix; }
    QString suffix() const { return m_draft.suffix; }
    QString hint() const { return m_draft.hint; }
    // Typing: stored at once, nothing is redrawn.
    void setDescriptiveText(const QString& text) { m_draft.descriptiveText = text; }
    void setQuestionText(const QString& text) { m_draft.questionText = text; }
    void setMarksText(const QString& text) { m_draft.marksText = text; }
    void setShortAnswer(const QString& text) { m_draft.shortAnswer = text; }
    void setPrefix(const QString& text) { m_draft.prefix = text; }
    void setSuffix(const QString& text) { m_draft.suffix = text; }
    void setHint(const QString& text) { m_draft.hint = text; }

    // ---- The figure ----
    const QString& questionImage() const { return m_draft.questionImage; }
    bool isSvg() const { return m_draft.isSvg; }
    bool isUploadingImage() const { return m_isUploadingImage; }
    const QList<FigureLabel>& svgLabels() const { return m_draft.svgLabels; }
    // The cancel button: the figure goes, its labels stay.
    void removeFigure();
    // Picks a file and uploads it as the figure; the labels are dropped on success.
    void pickAndUploadQuestionFile();
    // The label editor's result.
    void setSvgLabels(const QList<FigureLabel>& labels);

    // ---- Options, pair items, rows, steps, statements ----
    const QList<Entry>& entries() const { return m_draft.entries.entries(); }
    QList<QuestionOption> options() const { return m_draft.entries.options(); }
    const QList<Entry>& rightEntries() const { return m_draft.entries.rightEntries(); }
    QList<QuestionOption> rightOptions() const { return m_draft.entries.rightOptions(); }
    // Typing into an entry's text: stored at once, nothing is redrawn.
    void setOptionText(int index, const QString& text) { m_draft.entries.setText(index, text); }
    void setRightOptionText(int index, const QString& text) { m_draft.entries.setRightText(index, text); }
    void setEntryAnchor(int index, int anchor) { m_draft.entries.setAnchor(index, anchor); }

    // Choice editor (MCQ_SINGLE, MCQ_MULTI, ORDERING, INLINE_SELECT).
    const QList<bool>& correctFlags() const { return m_draft.entries.correctFlags(); }
    bool isMarked(int index) const { return m_draft.entries.isMarked(index); }
    // The radio group's selection: the first marked option; -1 when none is.
    int selectedOption() const { return m_draft.entries.selectedOption(); }
    void addEmptyOption();
    void removeOption(int index);
    // MCQ_SINGLE: option `index` becomes the only marked one.
    void chooseOption(int index);
    // Checkbox types: sets one mark.
    void setMarked(int index, bool marked);
    void clearOptionPicture(int index);
    void pickAndUploadOptionFile(int index);

    // Matching pairs.
    // Appends empty right items until every left item has one (before the pairs are drawn).
    void padRightOptionsToPairs() { m_draft.entries.padRightToPairs(); }
    void addEmptyMatchingPair();
    void removeMatchingPair(int index);
    void clearMatchingPicture(int index, bool isLeft);
    void pickAndUploadMatchingFile(int index, bool isLeft);

    // Statement and step editors (STATEMENT_DROPDOWN, EQUATION).
    void addEntry();
    void removeEntry(int index);
    // Puts the type's tag template into entry `index` at its anchor.
    void insertTag(int index);

    // Grid editor (MATRIX_MCQ).
    const QStringList& matrixAnswers() const { return m_draft.grid.answers(); }
    // Appends "0" for rows without an answer (before the grid is drawn).
    void padMatrixAnswers() { m_draft.grid.pad(m_draft.entries.size()); }
    void addEmptyRow();
    void removeRow(int index);
    void addEmptyColumn();
    void removeColumn(int index);
    void chooseMatrixAnswer(int row, int column);

    // Table editor (MATRIX_INPUT).
    const QList<QList<MatrixCell>>& matrixCells() const { return m_draft.table.cells(); }
    // Creates the rows and cells the table shows that are missing (before it is drawn).
    void padMatrixCells() { m_draft.table.pad(m_draft.entries.size(), m_draft.entries.rightSize()); }
    void addEmptyRowForInput();
    void removeRowForInput(int index);
    void addEmptyColumnForInput();
    void removeColumnForInput(int index);
    // Typing into a cell: stored at once, nothing is redrawn.
    void setCellValue(int row, int column, const QString& value)
    {
        m_draft.table.setValue(m_draft.entries, row, column, value);
    }
    void setCellInput(int row, int column, bool isInput);

    // Geometric editor.
    const QList<GeometryNode>& geometryNodes() const { return m_draft.geometry.nodes(); }
    int geometryLinesCount() const { return m_draft.geometry.linesCount(); }
    bool hideGeometryNodes() const { return m_draft.geometry.hidesNodes(); }
    const QStringList& geometryConnections() const { return m_draft.geometry.connections(); }
    // Where a tap at `tap` on a canvas of `canvas` size puts a point, in percent, one decimal.
    static QPointF tapToPercent(const QPointF& tap, const QSizeF& canvas)
    {
        return GeometryAnswer::tapToPercent(tap, canvas);
    }
    // A tap released on the canvas: places a point (or refuses without a figure).
    void placeNode(const QPointF& tap, const QSizeF& canvas);
    void setNodeLabel(int index, const QString& label);
    void setNodeFixed(int index, bool isFixed);
    // Removes the point and every connection that uses it.
    void removeNode(int index);
    void setGeometryLinesCount(int count);
    void setHideGeometryNodes(bool hide);
    void addConnection();
    // The ends a connection row shows: stored ends that name no point fall
    // back to the first (or second) point.
    std::pair<QString, QString> shownConnectionEnds(int index) const
    {
        return m_draft.geometry.shownConnectionEnds(index);
    }
    void setConnectionEnd(int index, bool first, const QString& nodeId);
    void removeConnection(int index);

    // ---- AI variations (practice mode) ----
    // The AI section's state and rules; its messages come through `message`.
    AiVariationsModel& aiVariationsModel() const { return *m_aiVariations; }
    const QList<AssessmentQuestion>& aiVariations() const;
    const QList<bool>& aiVariationSelected() const;
    void setAiVariations(const QList<AssessmentQuestion>& variations, const QList<bool>& selected);

    // ---- Saving ----
    bool isSaving() const { return m_isSaving; }
    // The form's own checks (question text, marks, and the short answer when that editor shows).
    FormErrors formErrors() const { return m_draft.formErrors(); }
    // Runs the form's own checks and shows their messages under the fields (`formChecked`); true when all pass.
    bool checkForm();
    // "Save": checks, builds and saves or, in practice mode, closes with the questions.
    void save();
    // The record as it stands, without any check (the AI service's base question).
    AssessmentQuestion buildCurrentQuestionPayload() const;
    // 24 random lower-case hexadecimal digits: a practice question's `_id`.
    static QString generateMongoObjectId();

Q_SIGNALS:
    // The state changed in a way the answer editor shows: the page redraws it.
    void changed();
    // The figure, its labels or the upload's progress changed.
    void figureChanged();
    // A point's label or kind changed (the canvas and the connection rows redraw).
    void nodesChanged();
    void savingChanged(bool saving);
    // The form's checks failed; the fields show these messages.
    void formChecked(const QuestionEditorModel::FormErrors& errors);
    // A message bar: green for success, red otherwise, for `seconds`.
    void message(const QString& text, bool isSuccess, int seconds);
    // The page closes with `result` (true after a server save; the list of
    // questions, a QList<AssessmentQuestion>, in practice mode).
    void closeRequested(const QVariant& result);

private:
    void saveToServer(const AssessmentQuestion& record);
    void finishPractice(const AssessmentQuestion& record);
    void setSaving(bool saving);
    // Emits `changed` when a part agreed to a change.
    void changedWhen(bool didChange);
    // Picks a file and uploads it; `done` gets the stored address and the SVG flag.
    void pickAndUpload(const QString& notice, const QString& failure, const QString& errorPrefix,
                       const std::function<void(const QString& fileUrl, bool isSvg)>& done);
    void showMessage(const QString& text, bool isSuccess = false, int seconds = 3);

    std::optional<AssessmentQuestion> m_existing;
    bool m_practiceMode;
    QuestionDraft m_draft;
    bool m_isUploadingImage = false;
    bool m_isSaving = false;
    AiVariationsModel* m_aiVariations;

    FilePicker m_pickFile;
    AssessmentQuestionsClient m_client;
};
