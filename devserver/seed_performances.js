// The batch performance grid's data: for the first batch, 40 students (the
// seeded student first) and 30 tasks of every kind (videos, slides, practice
// sets, whole topics), each assignment given to one student: pending,
// completed, practice scores on both sides of 80 %, a score above its total,
// a practice set without a total, a student without a name and one
// assignment given to the whole batch. KORVANI_DEV_LARGE_BATCH=1 makes it
// 500 students and 200 tasks. The second batch has its students and no
// assignments. The numbers come from a fixed seed, so every run is alike.
'use strict';

const seed = require('./seed');

const firstNames = ['Aarav', 'Diya', 'Kabir', 'Meera', 'Rohan', 'Isha', 'Vihaan', 'Anaya', 'Arjun', 'Sara',
  'Reyansh', 'Myra', 'Ayaan', 'Kiara', 'Dev', 'Zara', 'Neil', 'Tara', 'Om', 'Riya'];
const lastNames = ['Sharma', 'Iyer', 'Khan', 'Das', 'Patel', 'Nair', 'Gupta', 'Menon', 'Rao', 'Singh'];
const kinds = ['video', 'slide', 'practice_question', 'topic'];
const titles = {
  video: ['One Variable', 'Graphing Lines', 'Powers in a minute', 'Word Problems', 'Like Terms', 'Slope', 'Angles',
    'Ratios', 'Percentages', 'Square Roots'],
  slide: ['Identities', 'Checking a solution', 'Laws of Exponents', 'Factorisation', 'Triangles', 'Area', 'Volume',
    'Probability'],
  practice_question: ['Linear Equations', 'Exponents and Powers', 'Polynomials', 'Mensuration', 'Fractions',
    'Integers', 'Decimals', 'Algebraic Expressions', 'Graphs', 'Data Handling'],
  topic: ['Coordinate Geometry', 'Number Systems'],
};

// A small fixed-seed generator (mulberry32).
function random(seedValue) {
  let state = seedValue >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

function students(count) {
  const list = [{ _id: 'u-student-1', name: 'Asha Student', email: 'student@korvani.test' }];
  for (let n = 1; n < count; n += 1) {
    const first = firstNames[n % firstNames.length];
    const last = lastNames[Math.floor(n / firstNames.length) % lastNames.length];
    const student = { _id: `u-perf-${n}`, name: `${first} ${last}`, email: `${first}.${last}${n}@korvani.test`.toLowerCase() };
    if (n === 7) delete student.name; // shown as "Unknown Student"
    list.push(student);
  }
  return list;
}

// `count` tasks, every kind in turn; beyond the named titles they are numbered.
function tasks(count) {
  const list = [];
  const used = { video: 0, slide: 0, practice_question: 0, topic: 0 };
  for (let n = 0; n < count; n += 1) {
    const itemType = n === count - 1 ? 'topic' : kinds[n % 3];
    const names = titles[itemType];
    const index = used[itemType]++;
    const itemTitle = index < names.length ? names[index] : `${names[index % names.length]} ${Math.floor(index / names.length) + 1}`;
    list.push({ itemTitle, itemType });
  }
  // A video and a practice set with the same title: two columns.
  if (count > 4) list[count - 2] = { itemTitle: 'Linear Equations', itemType: 'video' };
  return list;
}

function performances(studentCount, taskCount) {
  const next = random(2026);
  const roster = students(studentCount);
  const all = tasks(taskCount);
  const assignments = [];
  let n = 0;
  for (const task of all) {
    for (const student of roster) {
      if (next() < 0.12) continue; // not assigned to this student
      n += 1;
      const assignment = { _id: `ap-${n}`, batch: 'b-1', student: student._id, ...task, status: 'pending' };
      if (next() < 0.65) {
        assignment.status = 'completed';
        if (task.itemType === 'practice_question' || task.itemType === 'topic') {
          const total = 10;
          assignment.totalQuestions = total;
          assignment.score = Math.min(total, Math.floor(next() * 11));
        }
      }
      // Some records carry the student filled in.
      if (n % 9 === 0) assignment.student = { _id: student._id, name: student.name };
      assignments.push(assignment);
    }
  }
  // The second student: a score above its total, and a practice set without one.
  const second = roster[1]._id;
  const practice = all.filter((task) => task.itemType === 'practice_question');
  for (const [index, extra] of [{ score: 12, totalQuestions: 10 }, { score: 4 }].entries()) {
    const task = practice[index];
    const found = assignments.find((a) => (a.student._id || a.student) === second && a.itemTitle === task.itemTitle
      && a.itemType === task.itemType);
    const record = found || { _id: `ap-extra-${index}`, batch: 'b-1', student: second, ...task };
    Object.assign(record, { status: 'completed', totalQuestions: undefined }, extra);
    if (!found) assignments.push(record);
  }
  // Given to the whole batch: it names no student, so it fills no cell.
  assignments.push({ _id: 'ap-batch', batch: 'b-1', student: null, itemTitle: 'Revision Test', itemType: 'practice_question',
    status: 'pending' });
  return { students: roster, assignments: JSON.parse(JSON.stringify(assignments)) };
}

// The reply for each batch, made once, when first asked for.
const replies = new Map();
function performancesOf(batchId) {
  if (!replies.has(batchId)) {
    if (batchId === 'b-1') {
      const large = process.env.KORVANI_DEV_LARGE_BATCH === '1';
      replies.set(batchId, performances(large ? 500 : 40, large ? 200 : 30));
    } else {
      const batch = seed.batches.find((candidate) => candidate._id === batchId);
      if (!batch) return null;
      replies.set(batchId, { students: batch.students.map((s) => ({ ...s, email: '' })), assignments: [] });
    }
  }
  return replies.get(batchId);
}

module.exports = { performancesOf, performances };
