// The administration's changes to courses: POST "/courses", PUT
// "/courses/<id>" (the four facts, or the whole `syllabus`) and DELETE
// "/courses/<id>". The list itself is served by routes/courses.js, whose
// `courses` this changes.
'use strict';

const crypto = require('node:crypto');
const seed = require('../seed');
const { largeSyllabusCourse } = require('../seed_large_syllabus');

// KORVANI_DEV_SYLLABUS_SAVES scripts the syllabus saves, counted from 1:
// "1:delay=400,3:fail" answers the first save 400 ms late and refuses the
// third with 500 (without storing it).
function syllabusSaveScript(text) {
  const script = new Map();
  for (const part of (text || '').split(',').filter(Boolean)) {
    const [n, what] = part.split(':');
    const [kind, value] = (what || '').split('=');
    script.set(Number(n), { kind, ms: Number(value) || 0 });
  }
  return script;
}

const isText = (value) => typeof value === 'string';

module.exports = function registerCourseAdminRoutes(api, { requireAuth, requireAdmin, courses }) {
  if (process.env.KORVANI_DEV_LARGE_SYLLABI === '1') courses.push(largeSyllabusCourse());
  const saveScript = syllabusSaveScript(process.env.KORVANI_DEV_SYLLABUS_SAVES);
  let syllabusSaves = 0;
  const facts = ['name', 'description', 'grade', 'subject'];
  const problem = (body) => {
    if (!isText(body.name) || !body.name.trim()) return 'Course name is required';
    for (const key of facts) if (body[key] !== undefined && !isText(body[key])) return `${key} must be text`;
    return null;
  };
  const batchCount = (course) => seed.batches.filter((batch) => {
    const id = batch.course && typeof batch.course === 'object' ? batch.course.id || batch.course._id : batch.course;
    return id === course.id;
  }).length;

  api.post('/courses', requireAuth, requireAdmin, (req, res) => {
    const body = req.body || {};
    const wrong = problem(body);
    if (wrong) return res.status(400).json({ message: wrong });
    const id = `c-${crypto.randomBytes(6).toString('hex')}`;
    const course = { _id: id, id, name: body.name, description: body.description || '', grade: body.grade || '',
      subject: body.subject || '', syllabus: [], batchCount: 0 };
    courses.push(course);
    res.status(201).json(course);
  });

  api.put('/courses/:id', requireAuth, requireAdmin, (req, res) => {
    const course = courses.find((candidate) => candidate.id === req.params.id);
    if (!course) return res.status(404).json({ message: 'Course not found' });
    const body = req.body || {};
    if (body.syllabus !== undefined) {
      if (!Array.isArray(body.syllabus)) return res.status(400).json({ message: 'Syllabus must be a list' });
      const scripted = saveScript.get(++syllabusSaves);
      if (scripted && scripted.kind === 'fail') return res.status(500).json({ message: 'Syllabus save failed' });
      const store = () => {
        course.syllabus = body.syllabus;
        res.json({ ...course, batchCount: batchCount(course) });
      };
      if (scripted && scripted.kind === 'delay') return setTimeout(store, scripted.ms);
      return store();
    } else {
      const wrong = problem(body);
      if (wrong) return res.status(400).json({ message: wrong });
      for (const key of facts) if (body[key] !== undefined) course[key] = body[key];
    }
    res.json({ ...course, batchCount: batchCount(course) });
  });

  api.delete('/courses/:id', requireAuth, requireAdmin, (req, res) => {
    const index = courses.findIndex((candidate) => candidate.id === req.params.id);
    if (index < 0) return res.status(404).json({ message: 'Course not found' });
    courses.splice(index, 1);
    res.json({ message: 'Course deleted' });
  });
};
