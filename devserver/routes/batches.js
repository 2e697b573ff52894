// The batches as the administration sees them: GET "/batches" (every batch,
// its course, category, tutor, mentors and students as objects, its days as
// one text), POST "/batches" (from identifiers), PUT and DELETE
// "/batches/<id>", and a batch's students: POST "/batches/<id>/students"
// (refused for a student who is already in a batch) and DELETE
// "/batches/<id>/students/<studentId>". The batches live in seed.batches,
// which the profiles read too.
//
// KORVANI_DEV_FAIL_STUDENT_ADDS=N refuses the next N student additions with
// 500, as a server in trouble would.
'use strict';

const crypto = require('node:crypto');
const seed = require('../seed');
const { adminBatches, manyBatches } = require('../seed_batches');

const isText = (value) => typeof value === 'string';
const days = new Set(['Monday', 'Tuesday', 'Wednesday', 'Thursday', 'Friday', 'Saturday', 'Sunday']);

module.exports = function registerBatchRoutes(api, { requireAuth, requireAdmin, users, courses, categories }) {
  for (const batch of adminBatches) {
    if (!seed.batches.some((known) => known._id === batch._id)) seed.batches.push({ ...batch });
  }
  if (process.env.KORVANI_DEV_MANY_BATCHES === '1') seed.batches.push(...manyBatches(500));
  let failingAdds = Number.parseInt(process.env.KORVANI_DEV_FAIL_STUDENT_ADDS || '0', 10) || 0;
  const idOf = (value) => (value && typeof value === 'object' ? value._id || value.id : value);
  const person = (id, withEmail) => {
    const user = users.find((candidate) => candidate._id === idOf(id));
    if (!user) return null;
    return { _id: user._id, id: user._id, name: user.name, ...(withEmail ? { email: user.email } : {}) };
  };
  const populated = (batch) => {
    const courseId = idOf(batch.course);
    const course = courses.find((candidate) => candidate._id === courseId || candidate.id === courseId);
    const category = categories.find((candidate) => candidate.id === idOf(batch.category));
    return {
      ...batch,
      course: course ? { _id: course._id, id: course.id, name: course.name } : batch.course,
      category: category || undefined,
      tutor: person(batch.tutor, true),
      mentors: (batch.mentors || []).map((mentor) => person(mentor, false)).filter(Boolean),
      students: (batch.students || []).map((student) => person(student, true) || student),
      daysOfWeek: Array.isArray(batch.daysOfWeek) ? batch.daysOfWeek.join(', ') : batch.daysOfWeek,
    };
  };

  api.get('/batches', requireAuth, requireAdmin, (req, res) => res.json(seed.batches.map(populated)));

  api.post('/batches', requireAuth, requireAdmin, (req, res) => {
    const body = req.body || {};
    if (!isText(body.name) || !body.name.trim()) return res.status(400).json({ message: 'Batch name is required' });
    const course = courses.find((candidate) => candidate.id === body.courseId);
    if (!course) return res.status(400).json({ message: 'Course not found' });
    const tutor = users.find((user) => user._id === body.tutorId && user.role === 'TUTOR');
    if (!tutor) return res.status(400).json({ message: 'Tutor not found' });
    if (body.categoryId !== undefined && !categories.some((category) => category.id === body.categoryId))
      return res.status(400).json({ message: 'Category not found' });
    const mentorIds = Array.isArray(body.mentorIds) ? body.mentorIds.filter(isText) : [];
    const dayNames = Array.isArray(body.daysOfWeek) ? body.daysOfWeek.filter((day) => days.has(day)) : [];
    if (dayNames.length === 0) return res.status(400).json({ message: 'Choose at least one class day' });
    if (seed.batches.some((batch) => batch.name.toLowerCase() === body.name.trim().toLowerCase()))
      return res.status(400).json({ message: 'A batch with this name already exists' });
    const id = `b-${crypto.randomBytes(6).toString('hex')}`;
    const batch = {
      _id: id, id, name: body.name.trim(), course: { _id: course._id, id: course.id, name: course.name },
      category: body.categoryId, timePeriod: isText(body.timePeriod) ? body.timePeriod : '',
      daysOfWeek: dayNames, tutor: tutor._id, mentors: mentorIds, students: [],
      classLink: isText(body.classLink) ? body.classLink : '', startDate: isText(body.startDate) ? body.startDate : undefined,
    };
    seed.batches.push(batch);
    res.status(201).json(populated(batch));
  });

  const findBatch = (id) => seed.batches.find((batch) => batch.id === id || batch._id === id);
  const studentIdsOf = (batch) => (batch.students || []).map(idOf);

  api.put('/batches/:id', requireAuth, requireAdmin, (req, res) => {
    const batch = findBatch(req.params.id);
    if (!batch) return res.status(404).json({ message: 'Batch not found' });
    const body = req.body || {};
    const tutor = users.find((user) => user._id === body.tutorId && user.role === 'TUTOR');
    if (!tutor) return res.status(400).json({ message: 'Tutor not found' });
    if (body.categoryId !== undefined && !categories.some((category) => category.id === body.categoryId))
      return res.status(400).json({ message: 'Category not found' });
    const dayNames = Array.isArray(body.daysOfWeek) ? body.daysOfWeek.filter(isText) : [];
    if (dayNames.length === 0) return res.status(400).json({ message: 'Choose at least one class day' });
    Object.assign(batch, {
      category: body.categoryId, tutor: tutor._id,
      mentors: Array.isArray(body.mentorIds) ? body.mentorIds.filter(isText) : [], daysOfWeek: dayNames,
      timePeriod: isText(body.timePeriod) ? body.timePeriod : batch.timePeriod,
      classLink: isText(body.classLink) ? body.classLink : '', startDate: isText(body.startDate) ? body.startDate : batch.startDate,
    });
    res.json(populated(batch));
  });

  api.post('/batches/:id/students', requireAuth, requireAdmin, (req, res) => {
    const batch = findBatch(req.params.id);
    if (!batch) return res.status(404).json({ message: 'Batch not found' });
    const ids = Array.isArray((req.body || {}).studentIds) ? req.body.studentIds : null;
    if (!ids || ids.length === 0 || !ids.every(isText)) return res.status(400).json({ message: 'studentIds must be a list of identifiers' });
    if (failingAdds > 0) {
      failingAdds -= 1;
      return res.status(500).json({ message: 'The enrolment service is unavailable' });
    }
    for (const id of ids) {
      if (!users.some((user) => user._id === id && user.role === 'STUDENT')) return res.status(400).json({ message: 'Student not found' });
      if (seed.batches.some((other) => studentIdsOf(other).includes(id)))
        return res.status(400).json({ message: 'Student is already in a batch' });
    }
    batch.students = [...(batch.students || []), ...ids];
    res.json(populated(batch));
  });

  api.delete('/batches/:id/students/:studentId', requireAuth, requireAdmin, (req, res) => {
    const batch = findBatch(req.params.id);
    if (!batch) return res.status(404).json({ message: 'Batch not found' });
    const before = studentIdsOf(batch);
    if (!before.includes(req.params.studentId)) return res.status(404).json({ message: 'Student is not in this batch' });
    batch.students = batch.students.filter((student) => idOf(student) !== req.params.studentId);
    res.json(populated(batch));
  });

  api.delete('/batches/:id', requireAuth, requireAdmin, (req, res) => {
    const index = seed.batches.findIndex((batch) => batch.id === req.params.id || batch._id === req.params.id);
    if (index < 0) return res.status(404).json({ message: 'Batch not found' });
    seed.batches.splice(index, 1);
    res.json({ message: 'Batch deleted' });
  });
};
