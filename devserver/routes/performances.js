// The batch performance grid: a batch's students and their assignments.
//   GET /assignments/batch/:id/performances   (tutors, mentors and administrators; 200)
'use strict';

const seed = require('../seed');
const { performancesOf } = require('../seed_performances');

const staff = new Set(['TUTOR', 'MENTOR', 'ADMIN']);

module.exports = function registerPerformanceRoutes(api, { requireAuth }) {
  api.get('/assignments/batch/:id/performances', requireAuth, (req, res) => {
    if (!staff.has(req.user.role)) return res.status(403).json({ message: 'Only staff can see performances' });
    const batch = seed.batches.find((candidate) => candidate._id === req.params.id || candidate.id === req.params.id);
    const reply = batch ? performancesOf(batch._id) : null;
    if (!reply) return res.status(404).json({ message: 'Batch not found' });
    res.json(reply);
  });
};
