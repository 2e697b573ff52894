// Seeded assignments of the local back-end: every kind (video, slides,
// practice questions, a whole topic), due, overdue and completed, for the
// seeded student and for the whole batch, one made before records carried
// their node, one whose due date carries a zone, and one whose video link
// ends in "/" (starting it does nothing). Due dates are relative to the
// moment the back-end starts.
'use strict';

const seed = require('./seed');
const { courses } = require('./seed_courses');

const tutor = 'u-tutor-1';
const student = 'u-student-1';

// The local date and time without a zone, as the client sends due dates.
function localIso(date) {
  const pad = (n, width = 2) => String(n).padStart(width, '0');
  return `${date.getFullYear()}-${pad(date.getMonth() + 1)}-${pad(date.getDate())}T${pad(date.getHours())}:`
    + `${pad(date.getMinutes())}:${pad(date.getSeconds())}.${pad(date.getMilliseconds(), 3)}`;
}
function daysFromNow(days, hour = 18) {
  const date = new Date();
  date.setDate(date.getDate() + days);
  date.setHours(hour, 0, 0, 0);
  return date;
}

// The node of a course's syllabus at chapter, topic and sub-topic titles.
function node(courseId, ...titles) {
  let nodes = courses.find((course) => course._id === courseId).syllabus;
  let found = null;
  for (const [level, title] of titles.entries()) {
    found = nodes.find((candidate) => candidate.title === title);
    nodes = (level === 0 ? found.topics : found.subTopics) || [];
  }
  return JSON.parse(JSON.stringify(found));
}

function assignments() {
  let n = 0;
  const make = (fields) => {
    n += 1;
    return {
      _id: `as-${n}`, tutor, batch: 'b-1', student: null, createdAt: new Date(Date.now() - n * 3600e3).toISOString(),
      completions: {}, ...fields,
    };
  };
  const seeded = [
    make({ itemType: 'video', itemTitle: 'One Variable', itemData: node('c-1', 'Linear Equations', 'One Variable'),
      dueDate: localIso(daysFromNow(5)) }),
    make({ student, itemType: 'slide', itemTitle: 'Graphing Lines', itemData: node('c-1', 'Linear Equations', 'Graphing Lines'),
      dueDate: localIso(daysFromNow(3)) }),
    make({ itemType: 'practice_question', itemTitle: 'Linear Equations', itemData: node('c-1', 'Linear Equations'),
      dueDate: localIso(daysFromNow(-2)) }),
    make({ student, itemType: 'video', itemTitle: 'Powers in a minute', itemData: node('c-1', 'Exponents and Powers'),
      dueDate: localIso(daysFromNow(-1)), completions: { [student]: {} } }),
    make({ itemType: 'topic', itemTitle: 'Factorisation', itemData: node('c-1', 'Polynomials', 'Factorisation'),
      dueDate: localIso(daysFromNow(10)) }),
    make({ student, itemType: 'practice_question', itemTitle: 'Laws of Exponents',
      itemData: node('c-1', 'Exponents and Powers', 'Laws of Exponents'), dueDate: localIso(daysFromNow(-4)),
      completions: { [student]: { score: 3, totalQuestions: 2 } } }),
    // Made before records carried their node: starting it says so.
    make({ itemType: 'slide', itemTitle: 'Identities', dueDate: localIso(daysFromNow(6)) }),
    // A due date with a zone: shown on that zone's calendar day.
    make({ student, itemType: 'slide', itemTitle: 'Checking a solution',
      itemData: node('c-1', 'Linear Equations', 'One Variable', 'Checking a solution'),
      dueDate: `${localIso(daysFromNow(8, 23)).slice(0, 16)}:00.000-05:00` }),
    // The short link ends in "/": starting it does nothing.
    make({ itemType: 'video', itemTitle: 'Word Problems', itemData: node('c-1', 'Linear Equations', 'Word Problems'),
      dueDate: localIso(daysFromNow(4)) }),
    // Every question is classwork: nothing for a student to take.
    make({ batch: 'b-2', itemType: 'practice_question', itemTitle: 'Mensuration', itemData: node('c-2', 'Mensuration'),
      dueDate: localIso(daysFromNow(2)) }),
    make({ batch: 'b-2', itemType: 'slide', itemTitle: 'Triangles', itemData: node('c-2', 'Triangles'),
      dueDate: localIso(daysFromNow(9)) }),
  ];
  // The batches named must exist.
  for (const assignment of seeded) {
    if (!seed.batches.some((batch) => batch._id === assignment.batch)) throw new Error(`no batch ${assignment.batch}`);
  }
  return seeded;
}

module.exports = { assignments, localIso };
