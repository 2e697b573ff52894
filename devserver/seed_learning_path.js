// The learning material of the seeded courses' syllabus: sub-topics under
// the topics, and on every level videos, slides and practice questions.
// Videos link to YouTube in each form a link is written in (watch?v=, the
// short link, embed/, v/, a channel path, a query where v= comes later) and
// include one link that is not YouTube and one whose short link ends in "/"
// (the learning path plays it; starting it as an assignment does nothing).
// Their ids are placeholders: with internet YouTube says they are unavailable;
// the local player stand-in (youtube_standin.js) plays its own video for any id.
// Slide pictures are in fixtures/uploads/slides/ (tools/fixtures/make_slide_images.sh).
// Practice questions are seeded assessment questions of several types; some
// are classwork, which students never see.
'use strict';

const { assessmentQuestions } = require('./assessment_seed');

const video = (title, url) => ({ title, url });
const slide = (title, content, image = '') => ({ title, content, image: image ? `uploads/slides/${image}.png` : '' });

// Practice questions from the grade-8 assessment questions, by type.
const bank = assessmentQuestions().filter((q) => q.grade === 8);
function practice(key, types, { classwork = [] } = {}) {
  return types.map((type) => {
    const source = bank.find((q) => q.type === type);
    const id = `pq-${key}-${type.toLowerCase().replace(/_/g, '-')}`;
    const question = { ...JSON.parse(JSON.stringify(source)), _id: id, isClasswork: classwork.includes(type) };
    if (question.isClasswork) question.category = 'classwork';
    return question;
  });
}

// What each node gets, by chapter title, then topic title; sub-topics listed
// under their topic.
const material = {
  'Linear Equations': {
    videos: [video('Solving linear equations', 'https://www.youtube.com/watch?v=KvLinear001')],
    slides: [
      slide('What is an equation?', 'An equation says two expressions are equal. Whatever you do to one side, do to the other.', 'balance'),
      slide('Solutions', 'A solution is a value of the variable that makes both sides equal.', 'number-line'),
    ],
    practiceQuestions: practice('linear', ['MCQ_SINGLE', 'SHORT_ANSWER', 'EQUATION'], { classwork: ['EQUATION'] }),
    topics: {
      'One Variable': {
        videos: [video('One-variable equations', 'https://youtu.be/KvOneVar002'),
          video('Moving terms across', 'https://www.youtube.com/embed/KvOneVar003')],
        slides: [slide('Isolate the variable', 'Undo each operation in reverse order until x stands alone.', 'balance')],
        practiceQuestions: practice('one-variable', ['MCQ_SINGLE', 'MCQ_MULTI', 'ORDERING']),
        subTopics: [
          { title: 'Balancing both sides', videos: [video('The balance method', 'https://www.youtube.com/v/KvBalance04')] },
          { title: 'Checking a solution',
            slides: [slide('Substitute back', 'Put your answer into the original equation: both sides must agree.'),
              slide('On the number line', 'Mark the solution to see it at a glance.', 'number-line')] },
          { title: 'Equations with fractions',
            practiceQuestions: practice('fractions', ['SHORT_ANSWER', 'EQUATION'], { classwork: ['SHORT_ANSWER', 'EQUATION'] }) },
        ],
      },
      'Word Problems': {
        videos: [video('From words to equations', 'https://youtu.be/KvWordsEq05/'),
          video('Shared notes (drive)', 'https://drive.google.com/file/d/1AbCdEfGhIjK/view')],
        subTopics: [
          { title: 'Ages', practiceQuestions: practice('ages', ['SHORT_ANSWER']) },
          { title: 'Money', videos: [video('Shopping problems', 'https://www.youtube.com/watch?feature=shared&v=KvMoneyPr06')] },
        ],
      },
      'Graphing Lines': {
        slides: [slide('Plotting y = 2x + 1', 'Pick two values of x, work out y, plot the points and join them.', 'line-graph')],
        subTopics: [{ title: 'Slope', videos: [video('Rise over run', 'https://www.youtube.com/korvani/lessons/KvSlopeRi07')] }],
      },
    },
  },
  Polynomials: {
    topics: {
      Factorisation: {
        videos: [video('Factorising quadratics', 'https://www.youtube.com/watch?v=KvFactor008&t=42')],
        slides: [slide('Area tiles', 'Arrange the tiles into a rectangle: its sides are the factors.', 'factor-tiles')],
        practiceQuestions: practice('factorisation', ['MCQ_SINGLE', 'MATCHING']),
        subTopics: [{ title: 'Common factors' }, { title: 'Splitting the middle term', practiceQuestions: practice('split', ['MCQ_MULTI']) }],
      },
      Identities: { slides: [slide('(a + b)²', 'a² + 2ab + b²: the square and its two rectangles.')] },
    },
  },
  'Exponents and Powers': {
    videos: [video('Powers in a minute', 'https://youtu.be/KvPowers009')],
    topics: {
      'Laws of Exponents': {
        slides: [slide('Multiplying powers', 'Same base: add the exponents.', 'exponent-laws')],
        practiceQuestions: practice('exponents', ['MCQ_SINGLE', 'MATRIX_MCQ']),
        subTopics: [{ title: 'Zero and negative exponents' }],
      },
    },
  },
  // 'Ratios and Proportion' stays empty: it can only be assigned whole.
  Triangles: {
    slides: [slide('Angle sum', 'The three angles of any triangle add up to 180°.', 'triangle')],
    topics: {
      Congruence: { videos: [video('Congruent triangles', 'https://www.youtube.com/embed/KvCongru010')] },
      'Pythagoras Theorem': { practiceQuestions: practice('pythagoras', ['SHORT_ANSWER', 'GEOMETRIC']),
        subTopics: [{ title: 'Right triangles', slides: [slide('Hypotenuse', 'The longest side, opposite the right angle.', 'triangle')] }] },
    },
  },
  Circles: {
    topics: {
      'Chords and Arcs': { slides: [slide('Parts of a circle', 'Radius, chord, arc and tangent.', 'circle')] },
      Tangents: { videos: [video('Tangent to a circle', 'https://youtu.be/KvTangent11')] },
    },
  },
  Mensuration: {
    practiceQuestions: practice('mensuration', ['SHORT_ANSWER', 'MATRIX_INPUT'], { classwork: ['SHORT_ANSWER', 'MATRIX_INPUT'] }),
  },
};

function furnishNode(node, extra) {
  for (const key of ['videos', 'slides', 'practiceQuestions']) {
    if (extra && extra[key]) node[key] = extra[key];
  }
}

// Adds the material above to `courses` in place (titles and order unchanged).
function furnish(courses) {
  for (const course of courses) {
    for (const chapter of course.syllabus || []) {
      const chapterMaterial = material[chapter.title];
      if (!chapterMaterial) continue;
      furnishNode(chapter, chapterMaterial);
      for (const topic of chapter.topics || []) {
        const topicMaterial = (chapterMaterial.topics || {})[topic.title];
        if (!topicMaterial) continue;
        furnishNode(topic, topicMaterial);
        if (topicMaterial.subTopics) topic.subTopics = topicMaterial.subTopics;
      }
    }
  }
  return courses;
}

module.exports = { furnish };
