// Assignments: a syllabus resource given to a batch or to one student.
//   POST   /assignments                  create (tutors and administrators; 201)
//   GET    /assignments/student/:id      a student's, as that student sees them
//   GET    /assignments/tutor            the signed-in tutor's, batch and student as objects
//   PUT    /assignments/:id              a new due date
//   DELETE /assignments/:id              removes it for every student
//   PATCH  /assignments/:id/complete     completes it for the signed-in student
// A whole-batch assignment is completed per student: the student's list says
// "completed" once that student completed it, the tutor's once every student
// of the batch has.
'use strict';

const crypto = require('node:crypto');
const seed = require('../seed');
const { assignments: seededAssignments } = require('../seed_assignments');

const itemTypes = new Set(['video', 'slide', 'practice_question', 'topic']);
const assigners = new Set(['TUTOR', 'ADMIN']);
const isText = (value) => typeof value === 'string';
const isDate = (value) => isText(value) && !Number.isNaN(Date.parse(value));

module.exports = function registerAssignmentRoutes(api, { requireAuth }) {
  const assignments = seededAssignments();
  const users = () => seed.users;
  const batchOf = (id) => seed.batches.find((batch) => batch._id === id || batch.id === id) || null;
  const userObject = (id) => {
    const user = users().find((candidate) => candidate._id === id);
    return user ? { _id: user._id, name: user.name, email: user.email } : { _id: id };
  };
  // The students an assignment is given to.
  const studentsOf = (assignment) => {
    if (assignment.student) return [assignment.student];
    const batch = batchOf(assignment.batch);
    return batch ? batch.students.map((s) => s._id) : [];
  };
  const publicFields = ({ completions, tutor, ...rest }) => rest;
  const forStudent = (assignment, studentId) => {
    const done = assignment.completions[studentId];
    const shown = { ...publicFields(assignment), tutor: assignment.tutor };
    if (done) Object.assign(shown, { status: 'completed' }, done);
    else shown.status = 'pending';
    return shown;
  };
  const forTutor = (assignment) => {
    const targets = studentsOf(assignment);
    const completed = targets.length > 0 && targets.every((id) => assignment.completions[id]);
    const batch = batchOf(assignment.batch);
    return {
      ...publicFields(assignment),
      batch: batch ? { _id: batch._id, name: batch.name } : assignment.batch,
      student: assignment.student ? userObject(assignment.student) : null,
      status: completed ? 'completed' : 'pending',
    };
  };
  const find = (req, res) => {
    const assignment = assignments.find((candidate) => candidate._id === req.params.id);
    if (!assignment) res.status(404).json({ message: 'Assignment not found' });
    return assignment;
  };
  // Only the tutor who made it (or an administrator) changes or deletes it.
  const findOwn = (req, res) => {
    const assignment = find(req, res);
    if (assignment && assignment.tutor !== req.user._id && req.user.role !== 'ADMIN') {
      res.status(403).json({ message: 'Not your assignment' });
      return null;
    }
    return assignment;
  };

  api.post('/assignments', requireAuth, (req, res) => {
    if (!assigners.has(req.user.role)) return res.status(403).json({ message: 'Only tutors can assign resources' });
    const { batch, student, itemType, itemTitle, itemData, dueDate } = req.body || {};
    if (!itemTypes.has(itemType)) return res.status(400).json({ message: 'Invalid item type' });
    if (!isDate(dueDate)) return res.status(400).json({ message: 'A valid due date is required' });
    if (batch !== null && !isText(batch)) return res.status(400).json({ message: 'Batch must be an identifier or null' });
    if (student !== null && !isText(student)) return res.status(400).json({ message: 'Student must be an identifier or null' });
    if (itemData === null || typeof itemData !== 'object' || Array.isArray(itemData))
      return res.status(400).json({ message: 'Item data must be an object' });
    const assignment = {
      _id: `as-${crypto.randomBytes(6).toString('hex')}`, tutor: req.user._id, batch, student, itemType,
      itemTitle: isText(itemTitle) ? itemTitle : null, itemData, dueDate, createdAt: new Date().toISOString(), completions: {},
    };
    assignments.unshift(assignment);
    res.status(201).json(forTutor(assignment));
  });

  api.get('/assignments/student/:id', requireAuth, (req, res) => {
    const id = req.params.id;
    if (req.user.role === 'STUDENT' && id !== req.user._id)
      return res.status(403).json({ message: 'Not your assignments' });
    res.json(assignments.filter((a) => studentsOf(a).includes(id)).map((a) => forStudent(a, id)));
  });

  api.get('/assignments/tutor', requireAuth, (req, res) => {
    res.json(assignments.filter((a) => a.tutor === req.user._id).map(forTutor));
  });

  api.put('/assignments/:id', requireAuth, (req, res) => {
    const assignment = findOwn(req, res);
    if (!assignment) return;
    const { dueDate } = req.body || {};
    if (!isDate(dueDate)) return res.status(400).json({ message: 'A valid due date is required' });
    assignment.dueDate = dueDate;
    res.json(forTutor(assignment));
  });

  api.delete('/assignments/:id', requireAuth, (req, res) => {
    const assignment = findOwn(req, res);
    if (!assignment) return;
    assignments.splice(assignments.indexOf(assignment), 1);
    res.json({ message: 'Assignment deleted' });
  });

  api.patch('/assignments/:id/complete', requireAuth, (req, res) => {
    const assignment = find(req, res);
    if (!assignment) return;
    if (!studentsOf(assignment).includes(req.user._id))
      return res.status(403).json({ message: 'This assignment is not yours' });
    const { score, totalQuestions } = req.body || {};
    const done = {};
    if (Number.isFinite(score)) done.score = score;
    if (Number.isFinite(totalQuestions)) done.totalQuestions = totalQuestions;
    assignment.completions[req.user._id] = done;
    res.json(forStudent(assignment, req.user._id));
  });
};
