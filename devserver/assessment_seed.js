// Seeded assessment questions of the local back-end: for grades 6 to 10,
// one question of each of the eleven types, with TeX in texts and options,
// a stored SVG figure with labels, a geometric question with points and
// connections, and grid and table questions.
'use strict';

const option = (text, imageUrl = '', isSvg = false) => ({ text, imageUrl, isSvg });
const cell = (value, isInput = false) => ({ value, isInput });
const row = (...cells) => option(JSON.stringify(cells));

const label = (id, text, x, y, extra = {}) => ({
  id, text, x, y, color: '#1E293B', fontSize: 16, fontWeight: 'bold', alignment: 'center', isVisible: true, ...extra,
});

// The 17 keys in the order the editor writes them.
function question(grade, type, fields) {
  return {
    _id: `aq-${grade}-${type.toLowerCase().replace(/_/g, '-')}`,
    grade,
    type,
    descriptiveText: '',
    text: '',
    isSvg: false,
    questionImage: '',
    options: [],
    rightOptions: [],
    geometryNodes: [],
    geometryLinesCount: 1,
    hideGeometryNodes: false,
    correctAnswers: [],
    marks: 1,
    shortAnswerPrefix: '',
    shortAnswerSuffix: '',
    shortAnswerHint: '',
    svgLabels: [],
    ...fields,
  };
}

const primes = { 6: 7, 7: 11, 8: 13, 9: 17, 10: 19 };

function forGrade(g) {
  const a = g - 3;          // a small number that grows with the grade
  const b = 2 * g;
  return [
    question(g, 'MCQ_SINGLE', {
      descriptiveText: `Grade ${g} warm-up.`,
      text: `What is $\\frac{${b}}{2} + ${a}$?`,
      options: [option(`$${g + a}$`), option(`$${b + a}$`), option(`$${g}$`), option(`$${a}$`)],
      correctAnswers: ['0'],
    }),
    question(g, 'MCQ_MULTI', {
      text: `Which of these equal $${a * a}$?`,
      options: [option(`$${a}^2$`), option(`$${a} \\times ${a + 1}$`), option(`$\\sqrt{${a * a * a * a}}$`), option(`$${2 * a}$`)],
      correctAnswers: ['0', '2'],
      marks: 2,
    }),
    question(g, 'SHORT_ANSWER', {
      text: `A rectangle is $${a}\\,\\text{cm}$ by $${g}\\,\\text{cm}$. Find its area.`,
      correctAnswers: [String(a * g)],
      shortAnswerPrefix: 'Area =',
      shortAnswerSuffix: 'cm²',
      shortAnswerHint: 'Multiply the length by the width',
    }),
    question(g, 'ORDERING', {
      text: 'Arrange from smallest to largest.',
      options: [option(`$-${a}$`), option('$0$'), option(`$\\frac{1}{${a}}$`), option(`$${g}$`)],
      correctAnswers: ['0', '1', '2', '3'],
    }),
    question(g, 'MATCHING', {
      text: 'Match each expression with its value.',
      options: [option(`$${a}^2$`), option(`$\\sqrt{${g * g}}$`), option(`$${b} \\div 2$`)],
      rightOptions: [option(String(a * a)), option(`${g}`), option(`${g}.0`)],
      correctAnswers: ['0', '1', '2'],
    }),
    question(g, 'GEOMETRIC', {
      text: 'Join the marked points to draw the straight line through $A$, $B$ and $C$.',
      isSvg: true,
      questionImage: 'uploads/dot-grid.svg',
      geometryNodes: [
        { id: 'n1734000000001', label: 'A', x: 12.5, y: 83.3, isFixed: true },
        { id: 'n1734000000002', label: 'B', x: 37.5, y: 50.0, isFixed: false },
        { id: 'n1734000000003', label: 'C', x: 62.5, y: 16.7, isFixed: false },
      ],
      geometryLinesCount: 2,
      correctAnswers: ['n1734000000001-n1734000000002', 'n1734000000002-n1734000000003'],
      marks: 2,
    }),
    question(g, 'MATRIX_MCQ', {
      text: 'Mark each number as prime or composite.',
      options: [option(String(primes[g])), option(String(2 * g)), option('$3^2$')],
      rightOptions: [option('Prime'), option('Composite')],
      correctAnswers: ['0', '1', '1'],
    }),
    question(g, 'MATRIX_INPUT', {
      text: `Complete the table for $y = ${a}x$.`,
      options: [row(cell('1'), cell(String(a), true)), row(cell('2'), cell(String(2 * a), true)), row(cell('3'), cell(String(3 * a)))],
      rightOptions: [option('$x$'), option('$y$')],
      correctAnswers: [String(a), String(2 * a)],
    }),
    question(g, 'EQUATION', {
      text: `Solve $${a}x + ${g} = ${a * 4 + g}$ step by step.`,
      options: [option(`$${a}x = [INPUT:${a * 4}]$`), option('$x = [INPUT:4]$')],
      correctAnswers: [String(a * 4), '4'],
    }),
    question(g, 'STATEMENT_DROPDOWN', {
      text: 'Complete each statement.',
      options: [option(`$-${a}.4$ is [SELECT:above,below:below] $1.2$ on the number line.`),
        option(`$\\frac{${a}}{${a}}$ is [SELECT:less than,equal to,greater than:equal to] $1$.`)],
      correctAnswers: ['below', 'equal to'],
    }),
    question(g, 'INLINE_SELECT', {
      descriptiveText: 'The figure shows triangle $ABC$ with its height $h$.',
      text: 'The angle at the foot of the height is [SELECT:acute,right,obtuse:right].',
      isSvg: true,
      questionImage: 'uploads/triangle.svg',
      options: [option('acute'), option('right'), option('obtuse')],
      correctAnswers: ['right'],
      svgLabels: [
        label('lbl_1734000000001', 'A', 15.0, 89.0, { alignment: 'right' }),
        label('lbl_1734000000002', 'B', 85.0, 89.0, { alignment: 'left' }),
        label('lbl_1734000000003', 'C', 57.5, 15.0),
        label('lbl_1734000000004', '$h$', 60.5, 52.0, { color: '#6366F1', fontWeight: 'normal', alignment: 'left' }),
      ],
    }),
  ];
}

// KORVANI_DEV_LARGE_GRADE=1 adds 5,000 short questions to grade 12, for long lists.
const largeGradeSize = 5000;

function largeGrade() {
  return Array.from({ length: largeGradeSize }, (_, i) => ({
    ...question(12, i % 2 ? 'SHORT_ANSWER' : 'MCQ_SINGLE', {
      text: `Question ${i + 1}: what is ${i} + ${2 * i}?`,
      options: i % 2 ? [] : [option(`$${3 * i}$`), option(`$${3 * i + 1}$`), option(`$${i}$`)],
      correctAnswers: i % 2 ? [`${3 * i}`] : ['0'],
      marks: 1 + (i % 3),
    }),
    _id: `aq-12-large-${i}`,
  }));
}

function assessmentQuestions() {
  const all = [];
  for (let grade = 6; grade <= 10; grade += 1) all.push(...forGrade(grade));
  if (process.env.KORVANI_DEV_LARGE_GRADE === '1') all.push(...largeGrade());
  return all;
}

module.exports = { assessmentQuestions };
