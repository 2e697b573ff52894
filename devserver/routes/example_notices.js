// The worked example of docs/adding-a-feature.md: the notice board's
// "/example/notices" (the list, newest first, and dismissing one). No screen
// of the program reads it; the example's test does.
'use strict';

const seededNotices = [
  { _id: 'n-3', title: 'Mock exams next week', body: 'Grade 10 and 12 batches sit a two-hour mock exam on Saturday. Bring a calculator and graph paper.', postedAt: '2025-03-03T09:30:00.000Z' },
  { _id: 'n-2', title: 'New worksheet on quadratics', body: 'The factorisation worksheet is in every batch. Hand it in before the next session.', postedAt: '2025-03-01T14:00:00.000Z' },
  { _id: 'n-1', title: 'Holiday on Friday', body: 'The academy is closed on Friday; Friday sessions move to Sunday at the same time.', postedAt: '2025-02-26T08:00:00.000Z' },
];

module.exports = function registerExampleNoticeRoutes(api, { requireAuth }) {
  const notices = seededNotices.map((notice) => ({ ...notice }));

  api.get('/example/notices', requireAuth, (req, res) => res.json(notices));

  api.delete('/example/notices/:id', requireAuth, (req, res) => {
    const index = notices.findIndex((notice) => notice._id === req.params.id);
    if (index < 0) return res.status(404).json({ message: 'Notice not found' });
    notices.splice(index, 1);
    res.json({ message: 'Notice dismissed' });
  });
};
