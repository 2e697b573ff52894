#include "presentation/features/exams/editor/question_editor_model.h"

#include "presentation/features/exams/editor/ai_variations/ai_variations_model.h"
#include "domain/records/assessment_question_rules.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QVariant>

#include <cmath>

using T = QuestionType;

QuestionEditorModel::QuestionEditorModel(int initialGrade, const std::optional<AssessmentQuestion>& existingQuestion,
                                         bool practiceMode, QObject* parent)
    : QObject(parent), m_existing(existingQuestion), m_practiceMode(practiceMode),
      m_aiVariations(new AiVariationsModel(*this, this))
{
    connect(m_aiVariations, &AiVariationsModel::message, this, &QuestionEditorModel::message);
    m_grade = initialGrade;
    m_type = T::mcqSingle;
    m_typeCode = QuestionTypes::code(m_type);
    m_marksText = QStringLiteral("1");
    if (m_existing) {
        load(*m_existing);
        return;
    }
    for (int i = 0; i < 4; ++i) {
        m_options.append(newEntry());
        m_correctFlags.append(false);
    }
}

QuestionEditorModel::Entry QuestionEditorModel::newEntry(const QuestionOption& option)
{
    return Entry{m_nextKey++, option, -1};
}

int QuestionEditorModel::indexOf(const QList<Entry>& list, quint64 key) const
{
    for (int i = 0; i < list.size(); ++i) {
        if (list[i].key == key)
            return i;
    }
    return -1;
}

void QuestionEditorModel::load(const AssessmentQuestion& q)
{
    m_grade = int(q.grade().value_or(m_grade));
    m_type = q.type();
    m_typeCode = q.typeText();
    m_descriptiveText = q.descriptiveText();
    m_questionText = q.questionText();
    m_marksText = QString::number(q.marks());
    m_prefix = q.shortAnswerPrefix();
    m_suffix = q.shortAnswerSuffix();
    m_hint = q.shortAnswerHint();
    m_questionImage = q.questionImage();
    m_isSvg = q.isSvg();
    if (q.hasSvgLabels())
        m_svgLabels = q.svgLabels();

    const auto copyInto = [this](QList<Entry>& list, const QList<QuestionOption>& items) {
        for (const QuestionOption& item : items)
            list.append(newEntry(item.normalized()));
    };

    switch (m_type) {
    case T::shortAnswer:
        m_shortAnswer = q.correctAnswers().value(0);
        break;
    case T::matching:
        copyInto(m_options, q.options());
        copyInto(m_rightOptions, q.rightOptions());
        break;
    case T::matrixMcq:
        copyInto(m_options, q.options());
        copyInto(m_rightOptions, q.rightOptions());
        m_matrixAnswers = q.correctAnswers();
        break;
    case T::matrixInput: {
        const QList<QuestionOption> rows = q.options();
        copyInto(m_options, rows);
        copyInto(m_rightOptions, q.rightOptions());
        for (const QuestionOption& row : rows) {
            const QString text = row.contains(QLatin1String("text")) ? row.text() : QStringLiteral("[]");
            QList<MatrixCell> cells = QuestionStorage::matrixRowCells(text);
            while (cells.size() < m_rightOptions.size())
                cells.append(MatrixCell::create());
            m_matrixCells.append(cells);
        }
        break;
    }
    case T::equation:
    case T::statementDropdown:
        for (const QuestionOption& step : q.options())
            m_options.append(newEntry(QuestionOption::create(step.text())));
        break;
    case T::geometric:
        m_geometryLinesCount = int(q.geometryLinesCount());
        m_hideGeometryNodes = q.hideGeometryNodes();
        for (const GeometryNode& node : q.geometryNodes())
            m_geometryNodes.append(GeometryNode::create(node.id(), node.label(), node.x(), node.y(), node.isFixed()));
        m_geometryConnections = q.correctAnswers();
        break;
    case T::mcqSingle:
    case T::mcqMulti:
    case T::ordering:
    case T::inlineSelect:
    case T::unknown: {
        copyInto(m_options, q.options());
        const QStringList answers = q.correctAnswers();
        for (int i = 0; i < m_options.size(); ++i)
            m_correctFlags.append(answers.contains(QString::number(i)));
        break;
    }
    }
}

void QuestionEditorModel::setGrade(int grade) { m_grade = grade; }

void QuestionEditorModel::changeType(QuestionType type)
{
    m_type = type;
    m_typeCode = QuestionTypes::code(type);
    if (type == T::matching) {
        if (m_rightOptions.isEmpty()) {
            for (int i = 0; i < m_options.size(); ++i)
                m_rightOptions.append(newEntry());
        }
    } else if (type == T::matrixMcq) {
        if (m_options.isEmpty())
            m_options.append(newEntry(QuestionOption::create(QStringLiteral("Row 1"))));
        if (m_rightOptions.isEmpty())
            m_rightOptions.append(newEntry(QuestionOption::create(QStringLiteral("Column 1"))));
        m_matrixAnswers = QStringList(m_options.size(), QStringLiteral("0"));
    } else if (type == T::matrixInput) {
        if (m_options.isEmpty())
            m_options.append(newEntry());
        if (m_rightOptions.isEmpty())
            m_rightOptions.append(newEntry(QuestionOption::create(QStringLiteral("Header 1"))));
        m_matrixCells.clear();
        for (int r = 0; r < m_options.size(); ++r)
            m_matrixCells.append(QList<MatrixCell>(m_rightOptions.size(), MatrixCell::create()));
    } else if (type == T::equation || type == T::statementDropdown) {
        if (m_options.isEmpty())
            m_options.append(newEntry());
        // Fresh fields for every entry: none has held a caret yet.
        for (Entry& entry : m_options)
            entry.anchor = -1;
    }
    Q_EMIT changed();
}

// ---- Figure ----

void QuestionEditorModel::removeFigure()
{
    m_questionImage.clear();
    m_isSvg = false;
    Q_EMIT figureChanged();
    Q_EMIT changed();   // the geometric canvas loses its figure too
}

void QuestionEditorModel::setSvgLabels(const QList<FigureLabel>& labels)
{
    m_svgLabels = labels;
    Q_EMIT figureChanged();
}

namespace {

bool isSvgName(const QString& fileName) { return fileName.toLower().endsWith(QLatin1String(".svg")); }

} // namespace

void QuestionEditorModel::pickAndUploadQuestionFile()
{
    if (m_isUploadingImage)
        return;
    m_isUploadingImage = true;
    Q_EMIT figureChanged();
    const auto finish = [this] {
        m_isUploadingImage = false;
        Q_EMIT figureChanged();
    };
    const PickedFile file = m_pickFile ? m_pickFile() : PickedFile{};
    if (file.failed()) {
        showMessage(QStringLiteral("Error picking file: ") + file.error);
        return finish();
    }
    if (file.bytes.isEmpty())
        return finish();
    const QString name = file.name;
    m_client.upload(file.bytes, name).then(this, [this, name, finish](const ApiResult<FileUploadReply>& reply) {
        if (reply.ok()) {
            m_questionImage = reply.value().fileUrl();
            m_isSvg = isSvgName(name);
            m_svgLabels.clear();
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
    showMessage(notice, false, 1);
    const QString name = file.name;
    const FailureWording uploading{.refusal = failure, .readsMessage = false, .errorPrefix = errorPrefix};
    m_client.upload(file.bytes, name).then(this, [this, name, done, uploading](const ApiResult<FileUploadReply>& reply) {
        if (!reply.ok())
            return showMessage(uploading.of(reply.error()));
        done(reply.value().fileUrl(), isSvgName(name));
    });
}

// ---- Entries ----

QList<QuestionOption> QuestionEditorModel::options() const
{
    QList<QuestionOption> list;
    for (const Entry& entry : m_options)
        list.append(entry.option);
    return list;
}

QList<QuestionOption> QuestionEditorModel::rightOptions() const
{
    QList<QuestionOption> list;
    for (const Entry& entry : m_rightOptions)
        list.append(entry.option);
    return list;
}

void QuestionEditorModel::setOptionText(int index, const QString& text)
{
    if (index >= 0 && index < m_options.size())
        m_options[index].option.setText(text);
}

void QuestionEditorModel::setRightOptionText(int index, const QString& text)
{
    if (index >= 0 && index < m_rightOptions.size())
        m_rightOptions[index].option.setText(text);
}

void QuestionEditorModel::setEntryAnchor(int index, int anchor)
{
    if (index >= 0 && index < m_options.size())
        m_options[index].anchor = anchor;
}

QStringList QuestionEditorModel::entryTexts() const
{
    QStringList texts;
    for (const Entry& entry : m_options)
        texts.append(entry.option.text());
    return texts;
}

// ---- Choice editor ----

int QuestionEditorModel::selectedOption() const
{
    for (int i = 0; i < m_options.size(); ++i) {
        if (isMarked(i))
            return i;
    }
    return -1;
}

void QuestionEditorModel::addEmptyOption()
{
    m_options.append(newEntry());
    m_correctFlags.append(false);
    Q_EMIT changed();
}

void QuestionEditorModel::removeOption(int index)
{
    if (index < 0 || index >= m_options.size())
        return;
    m_options.removeAt(index);
    if (index < m_correctFlags.size())
        m_correctFlags.removeAt(index);
    Q_EMIT changed();
}

void QuestionEditorModel::chooseOption(int index)
{
    while (m_correctFlags.size() < m_options.size())
        m_correctFlags.append(false);
    for (int i = 0; i < m_correctFlags.size(); ++i)
        m_correctFlags[i] = i == index;
    Q_EMIT changed();
}

void QuestionEditorModel::setMarked(int index, bool marked)
{
    while (m_correctFlags.size() < m_options.size())
        m_correctFlags.append(false);
    if (index < 0 || index >= m_correctFlags.size())
        return;
    m_correctFlags[index] = marked;
    Q_EMIT changed();
}

void QuestionEditorModel::clearOptionPicture(int index)
{
    if (index < 0 || index >= m_options.size())
        return;
    m_options[index].option.setPicture(QString(), false);
    Q_EMIT changed();
}

void QuestionEditorModel::pickAndUploadOptionFile(int index)
{
    if (index < 0 || index >= m_options.size())
        return;
    // The result goes to the option the button belonged to, wherever it is
    // by then; when it was removed meanwhile the result is dropped.
    const quint64 key = m_options[index].key;
    pickAndUpload(
        QStringLiteral("Uploading option file..."), QStringLiteral("Failed to upload option image"),
        QStringLiteral("Error picking option file: "),
        [this, key](const QString& fileUrl, bool isSvg) {
            const int at = indexOf(m_options, key);
            if (at < 0)
                return;
            m_options[at].option.setPicture(fileUrl, isSvg);
            Q_EMIT changed();
            showMessage(QStringLiteral("Option file uploaded successfully!"), true);
        });
}

// ---- Matching pairs ----

void QuestionEditorModel::padRightOptionsToPairs()
{
    while (m_rightOptions.size() < m_options.size())
        m_rightOptions.append(newEntry());
}

void QuestionEditorModel::addEmptyMatchingPair()
{
    m_options.append(newEntry());
    m_rightOptions.append(newEntry());
    Q_EMIT changed();
}

void QuestionEditorModel::removeMatchingPair(int index)
{
    if (index < 0 || index >= m_options.size())
        return;
    m_options.removeAt(index);
    if (index < m_rightOptions.size())
        m_rightOptions.removeAt(index);
    Q_EMIT changed();
}

void QuestionEditorModel::clearMatchingPicture(int index, bool isLeft)
{
    QList<Entry>& side = isLeft ? m_options : m_rightOptions;
    if (index < 0 || index >= side.size())
        return;
    side[index].option.setPicture(QString(), false);
    Q_EMIT changed();
}

void QuestionEditorModel::pickAndUploadMatchingFile(int index, bool isLeft)
{
    const QList<Entry>& side = isLeft ? m_options : m_rightOptions;
    if (index < 0 || index >= side.size())
        return;
    const quint64 key = side[index].key;
    pickAndUpload(
        QStringLiteral("Uploading file..."), QStringLiteral("Failed to upload image"), QStringLiteral("Error picking file: "),
        [this, key, isLeft](const QString& fileUrl, bool isSvg) {
            QList<Entry>& list = isLeft ? m_options : m_rightOptions;
            const int at = indexOf(list, key);
            if (at < 0)
                return;
            list[at].option.setPicture(fileUrl, isSvg);
            Q_EMIT changed();
            showMessage(QStringLiteral("File uploaded successfully!"), true);
        });
}

// ---- Statements and steps ----

void QuestionEditorModel::addEntry()
{
    m_options.append(newEntry());
    Q_EMIT changed();
}

void QuestionEditorModel::removeEntry(int index)
{
    if (index < 0 || index >= m_options.size())
        return;
    m_options.removeAt(index);
    Q_EMIT changed();
}

void QuestionEditorModel::insertTag(int index)
{
    if (index < 0 || index >= m_options.size())
        return;
    const QString& tag = m_type == T::statementDropdown ? InlineTags::dropdownTemplate : InlineTags::inputTemplate;
    Entry& entry = m_options[index];
    const InlineTags::Insertion inserted = InlineTags::insertTag(entry.option.text(), entry.anchor, tag);
    entry.option.setText(inserted.text);
    entry.anchor = inserted.caret;
    Q_EMIT changed();
}

// ---- Grid (MATRIX_MCQ) ----

void QuestionEditorModel::padMatrixAnswers()
{
    while (m_matrixAnswers.size() < m_options.size())
        m_matrixAnswers.append(QStringLiteral("0"));
}

void QuestionEditorModel::addEmptyRow()
{
    m_options.append(newEntry());
    m_matrixAnswers.append(QStringLiteral("0"));
    Q_EMIT changed();
}

void QuestionEditorModel::removeRow(int index)
{
    if (m_options.size() <= 1 || index < 0 || index >= m_options.size())
        return;
    m_options.removeAt(index);
    if (index < m_matrixAnswers.size())
        m_matrixAnswers.removeAt(index);
    Q_EMIT changed();
}

void QuestionEditorModel::addEmptyColumn()
{
    m_rightOptions.append(newEntry());
    Q_EMIT changed();
}

void QuestionEditorModel::removeColumn(int index)
{
    if (m_rightOptions.size() <= 1 || index < 0 || index >= m_rightOptions.size())
        return;
    m_rightOptions.removeAt(index);
    const int columns = int(m_rightOptions.size());
    for (QString& answer : m_matrixAnswers) {
        if (QuestionStorage::matrixAnswerIndex(answer) >= columns)
            answer = QString::number(columns - 1);
    }
    Q_EMIT changed();
}

void QuestionEditorModel::chooseMatrixAnswer(int row, int column)
{
    if (row < 0 || row >= m_options.size())
        return;
    padMatrixAnswers();
    m_matrixAnswers[row] = QString::number(column);
    Q_EMIT changed();
}

// ---- Table (MATRIX_INPUT) ----

void QuestionEditorModel::padMatrixCells()
{
    const qsizetype columns = m_rightOptions.size();
    for (qsizetype r = 0; r < m_options.size(); ++r) {
        while (m_matrixCells.size() <= r)
            m_matrixCells.append(QList<MatrixCell>(columns, MatrixCell::create()));
        while (m_matrixCells[r].size() < columns)
            m_matrixCells[r].append(MatrixCell::create());
    }
}

void QuestionEditorModel::addEmptyRowForInput()
{
    m_options.append(newEntry());
    m_matrixCells.append(QList<MatrixCell>(m_rightOptions.size(), MatrixCell::create()));
    Q_EMIT changed();
}

void QuestionEditorModel::removeRowForInput(int index)
{
    if (m_options.size() <= 1 || index < 0 || index >= m_options.size())
        return;
    m_options.removeAt(index);
    if (index < m_matrixCells.size())
        m_matrixCells.removeAt(index);
    Q_EMIT changed();
}

void QuestionEditorModel::addEmptyColumnForInput()
{
    m_rightOptions.append(newEntry());
    for (QList<MatrixCell>& row : m_matrixCells)
        row.append(MatrixCell::create());
    Q_EMIT changed();
}

void QuestionEditorModel::removeColumnForInput(int index)
{
    if (m_rightOptions.size() <= 1 || index < 0 || index >= m_rightOptions.size())
        return;
    m_rightOptions.removeAt(index);
    for (QList<MatrixCell>& row : m_matrixCells) {
        if (row.size() > index)
            row.removeAt(index);
    }
    Q_EMIT changed();
}

void QuestionEditorModel::setCellValue(int row, int column, const QString& value)
{
    padMatrixCells();
    if (row >= 0 && row < m_matrixCells.size() && column >= 0 && column < m_matrixCells[row].size())
        m_matrixCells[row][column].setValue(value);
}

void QuestionEditorModel::setCellInput(int row, int column, bool isInput)
{
    padMatrixCells();
    if (row < 0 || row >= m_matrixCells.size() || column < 0 || column >= m_matrixCells[row].size())
        return;
    m_matrixCells[row][column].setInput(isInput);
    Q_EMIT changed();
}

// ---- Geometric ----

QPointF QuestionEditorModel::tapToPercent(const QPointF& tap, const QSizeF& canvas)
{
    if (canvas.isEmpty())
        return {};
    // One decimal, an exact half rounded up (positions are never negative).
    const auto oneDecimal = [](double value) { return std::floor(value * 10 + 0.5) / 10; };
    return {oneDecimal(tap.x() / canvas.width() * 100), oneDecimal(tap.y() / canvas.height() * 100)};
}

void QuestionEditorModel::placeNode(const QPointF& tap, const QSizeF& canvas)
{
    if (m_questionImage.isEmpty()) {
        showMessage(QStringLiteral("Please upload a background image first to place nodes."));
        return;
    }
    const QPointF percent = tapToPercent(tap, canvas);
    // Connections name points by id: two points placed within one
    // millisecond would share one, so the later takes the next free one.
    qint64 ms = QDateTime::currentMSecsSinceEpoch();
    const auto taken = [this](const QString& id) {
        for (const GeometryNode& node : m_geometryNodes) {
            if (node.id() == id)
                return true;
        }
        return false;
    };
    while (taken(QStringLiteral("n") + QString::number(ms)))
        ++ms;
    m_geometryNodes.append(GeometryNode::create(QStringLiteral("n") + QString::number(ms), QString(), percent.x(),
                                                percent.y(), false));
    Q_EMIT changed();
}

void QuestionEditorModel::setNodeLabel(int index, const QString& label)
{
    if (index < 0 || index >= m_geometryNodes.size())
        return;
    m_geometryNodes[index].setLabel(label);
    Q_EMIT nodesChanged();
}

void QuestionEditorModel::setNodeFixed(int index, bool isFixed)
{
    if (index < 0 || index >= m_geometryNodes.size())
        return;
    m_geometryNodes[index].setFixed(isFixed);
    Q_EMIT changed();
}

void QuestionEditorModel::removeNode(int index)
{
    if (index < 0 || index >= m_geometryNodes.size())
        return;
    const QString id = m_geometryNodes.takeAt(index).id();
    m_geometryConnections.removeIf(
        [&id](const QString& connection) { return QuestionStorage::connectionTouches(connection, id); });
    Q_EMIT changed();
}

void QuestionEditorModel::setGeometryLinesCount(int count)
{
    m_geometryLinesCount = count;
    Q_EMIT changed();
}

void QuestionEditorModel::setHideGeometryNodes(bool hide)
{
    m_hideGeometryNodes = hide;
    Q_EMIT changed();
}

void QuestionEditorModel::addConnection()
{
    if (m_geometryNodes.size() < 2) {
        showMessage(QStringLiteral("Need at least 2 nodes to add a connection."));
        return;
    }
    m_geometryConnections.append(QuestionStorage::connectionId(m_geometryNodes[0].id(), m_geometryNodes[1].id()));
    Q_EMIT changed();
}

std::pair<QString, QString> QuestionEditorModel::shownConnectionEnds(int index) const
{
    auto [first, second] = QuestionStorage::connectionEnds(m_geometryConnections.value(index));
    const auto exists = [this](const QString& id) {
        for (const GeometryNode& node : m_geometryNodes) {
            if (node.id() == id)
                return true;
        }
        return false;
    };
    if (!exists(first) && !m_geometryNodes.isEmpty())
        first = m_geometryNodes[0].id();
    if (!exists(second) && m_geometryNodes.size() >= 2)
        second = m_geometryNodes[1].id();
    return {first, second};
}

void QuestionEditorModel::setConnectionEnd(int index, bool first, const QString& nodeId)
{
    if (index < 0 || index >= m_geometryConnections.size())
        return;
    const auto [shownFirst, shownSecond] = shownConnectionEnds(index);
    m_geometryConnections[index] =
        first ? QuestionStorage::connectionId(nodeId, shownSecond) : QuestionStorage::connectionId(shownFirst, nodeId);
    Q_EMIT changed();
}

void QuestionEditorModel::removeConnection(int index)
{
    if (index < 0 || index >= m_geometryConnections.size())
        return;
    m_geometryConnections.removeAt(index);
    Q_EMIT changed();
}

// ---- AI variations ----

const QList<AssessmentQuestion>& QuestionEditorModel::aiVariations() const { return m_aiVariations->aiVariations(); }

const QList<bool>& QuestionEditorModel::aiVariationSelected() const { return m_aiVariations->aiVariationSelected(); }

void QuestionEditorModel::setAiVariations(const QList<AssessmentQuestion>& variations, const QList<bool>& selected)
{
    m_aiVariations->setVariations(variations, selected);
}

// ---- Saving ----

namespace {

std::optional<qint64> integerOf(const QString& text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

} // namespace

QuestionEditorModel::FormErrors QuestionEditorModel::formErrors() const
{
    FormErrors errors;
    if (m_questionText.trimmed().isEmpty())
        errors.questionText = QStringLiteral("Please enter question text");
    if (!integerOf(m_marksText))
        errors.marks = QStringLiteral("Please enter a valid number");
    if (m_type == T::shortAnswer && m_shortAnswer.trimmed().isEmpty())
        errors.shortAnswer = QStringLiteral("Please enter correct answer match");
    return errors;
}

bool QuestionEditorModel::checkForm()
{
    const FormErrors errors = formErrors();
    Q_EMIT formChecked(errors);
    return !errors.any();
}

std::optional<QString> QuestionEditorModel::typeProblem() const
{
    const qsizetype n = m_options.size();
    switch (m_type) {
    case T::shortAnswer:
        if (m_shortAnswer.trimmed().isEmpty())
            return QStringLiteral("Please provide correct answer for Short Answer question.");
        return std::nullopt;
    case T::ordering:
        if (n == 0)
            return QStringLiteral("Please add at least one item to order.");
        return std::nullopt;
    case T::geometric:
        if (m_questionImage.isEmpty())
            return QStringLiteral("Please upload a background image/diagram for the geometric question.");
        if (m_geometryNodes.size() < 2)
            return QStringLiteral("Please place at least two nodes on the canvas.");
        if (m_geometryConnections.isEmpty())
            return QStringLiteral("Please specify at least one correct connection.");
        return std::nullopt;
    case T::matrixMcq:
        if (n == 0)
            return QStringLiteral("Please add at least one row for the grid question.");
        if (m_rightOptions.isEmpty())
            return QStringLiteral("Please add at least one column for the grid question.");
        return std::nullopt;
    case T::matrixInput:
        if (n == 0)
            return QStringLiteral("Please add at least one row for the table.");
        if (m_rightOptions.isEmpty())
            return QStringLiteral("Please add at least one column for the table.");
        return std::nullopt;
    case T::equation:
        if (n == 0)
            return QStringLiteral("Please add at least one equation step.");
        if (InlineTags::inputAnswers(entryTexts()).isEmpty())
            return QStringLiteral("Please insert at least one input box using [INPUT:answer] tag.");
        return std::nullopt;
    case T::inlineSelect:
    case T::statementDropdown: {
        const bool inText = m_type == T::inlineSelect;
        if (!inText && n == 0)
            return QStringLiteral("Please add at least one statement.");
        bool anyTag = false;
        for (const QString& text : inText ? QStringList{m_questionText.trimmed()} : entryTexts()) {
            for (const InlineTags::DropdownTag& tag : InlineTags::dropdownTags(text)) {
                if (const auto problem = InlineTags::dropdownTagProblem(tag))
                    return problem;
                anyTag = true;
            }
        }
        if (!anyTag) {
            return inText ? QStringLiteral("Please insert at least one dropdown box using [SELECT:choices:correct] tag "
                                           "in the question text.")
                          : QStringLiteral("Please insert at least one dropdown box using [SELECT:choices:correct] tag.");
        }
        return std::nullopt;
    }
    case T::mcqSingle:
    case T::mcqMulti:
    case T::matching:
    case T::unknown:
        if (currentAnswers().isEmpty())
            return QStringLiteral("Please mark at least one option as correct.");
        return std::nullopt;
    }
    return std::nullopt;
}

QStringList QuestionEditorModel::currentAnswers() const
{
    const qsizetype n = m_options.size();
    switch (m_type) {
    case T::shortAnswer:
        return {m_shortAnswer.trimmed()};
    case T::ordering:
    case T::matching:
        return QuestionStorage::sequenceAnswers(n);
    case T::geometric:
        return m_geometryConnections;
    case T::matrixMcq:
        return QuestionStorage::fitMatrixAnswers(m_matrixAnswers, n);
    case T::matrixInput:
        return QuestionStorage::matrixInputAnswers(m_matrixCells.mid(0, n));
    case T::equation:
        return InlineTags::inputAnswers(entryTexts());
    case T::inlineSelect:
        return InlineTags::dropdownAnswers({m_questionText.trimmed()});
    case T::statementDropdown:
        return InlineTags::dropdownAnswers(entryTexts());
    case T::mcqSingle: {
        // Only the option the radio group shows: flags left over from
        // another type are not answers the student can ever give.
        QStringList answers;
        if (const int selected = selectedOption(); selected >= 0)
            answers.append(QString::number(selected));
        return answers;
    }
    case T::mcqMulti:
    case T::unknown:
        break;
    }
    QStringList answers;
    for (int i = 0; i < n; ++i) {
        if (isMarked(i))
            answers.append(QString::number(i));
    }
    return answers;
}

AssessmentQuestion QuestionEditorModel::buildRecord(const QStringList& correctAnswers) const
{
    AssessmentQuestion::Fields f;
    f.grade = m_grade;
    f.type = m_typeCode;
    f.descriptiveText = m_descriptiveText.trimmed();
    f.text = m_questionText.trimmed();
    f.isSvg = m_isSvg;
    f.questionImage = m_questionImage;
    if (m_type == T::matrixInput) {
        for (int r = 0; r < m_options.size(); ++r)
            f.options.append(QuestionOption::create(QuestionStorage::matrixRowText(m_matrixCells.value(r))));
    } else if (QuestionStorage::keepsOptions(m_type)) {
        f.options = options();
    }
    if (QuestionStorage::keepsRightOptions(m_type)) {
        f.rightOptions = rightOptions();
        // Right items beyond the left items are never shown to the author
        // and would make a matching answer impossible: they are not saved.
        if (m_type == T::matching && f.rightOptions.size() > m_options.size())
            f.rightOptions.resize(m_options.size());
    }
    if (QuestionStorage::keepsGeometry(m_type)) {
        f.geometryNodes = m_geometryNodes;
        f.geometryLinesCount = m_geometryLinesCount;
        f.hideGeometryNodes = m_hideGeometryNodes;
    }
    f.correctAnswers = correctAnswers;
    f.marks = integerOf(m_marksText).value_or(1);
    f.shortAnswerPrefix = m_prefix.trimmed();
    f.shortAnswerSuffix = m_suffix.trimmed();
    f.shortAnswerHint = m_hint.trimmed();
    f.svgLabels = m_svgLabels;
    return AssessmentQuestion::write(f);
}

AssessmentQuestion QuestionEditorModel::buildCurrentQuestionPayload() const { return buildRecord(currentAnswers()); }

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
    if (m_isSaving)
        return;
    if (!checkForm())
        return;
    if (const auto problem = typeProblem()) {
        showMessage(*problem);
        return;
    }
    setSaving(true);
    const AssessmentQuestion record = buildRecord(currentAnswers());
    if (m_practiceMode)
        finishPractice(record);
    else
        saveToServer(record);
}

void QuestionEditorModel::finishPractice(const AssessmentQuestion& record)
{
    QList<AssessmentQuestion> questions;
    AssessmentQuestion first = record;
    first.setId(m_existing && m_existing->hasId() ? m_existing->id() : generateMongoObjectId());
    questions.append(first);
    for (AssessmentQuestion variation : m_aiVariations->tickedVariations()) {
        variation.setId(generateMongoObjectId());
        questions.append(variation);
    }
    if (questions.size() >= 2) {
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
    Q_EMIT closeRequested(QVariant::fromValue(questions));
}

void QuestionEditorModel::saveToServer(const AssessmentQuestion& record)
{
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
    Q_EMIT message(text, isSuccess, seconds);
}
