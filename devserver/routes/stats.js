// GET "/stats/dashboard": the platform's counts and the students registered
// month by month (two years seeded, plus the accounts made since the server
// started). Administrators only.
'use strict';

const seed = require('../seed');
const { registrationTrends } = require('../seed_admin');

module.exports = function registerStatsRoutes(api, { requireAuth, requireAdmin, users, courses }) {
  const trends = registrationTrends();

  api.get('/stats/dashboard', requireAuth, requireAdmin, (req, res) => {
    const count = (role) => users.filter((user) => user.role === role).length;
    const registrationTrendsNow = { ...trends };
    for (const user of users) {
      if (!user.createdAt || user.role !== 'STUDENT') continue;
      const key = user.createdAt.slice(0, 7);
      const entry = registrationTrendsNow[key] || { student: 0, tutor: 0 };
      registrationTrendsNow[key] = { ...entry, student: entry.student + 1 };
    }
    res.json({
      totals: { students: count('STUDENT'), tutors: count('TUTOR'), courses: courses.length, batches: seed.batches.length },
      registrationTrends: registrationTrendsNow,
    });
  });
};
