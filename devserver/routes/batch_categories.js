// The batch categories: GET, POST "/batch-categories", PUT and DELETE
// "/batch-categories/<id>". Changes are for administrators.
'use strict';

const crypto = require('node:crypto');
const { batchCategories } = require('../seed_admin');

const isCount = (value) => Number.isInteger(value) && value >= 0;

// Returns the categories, which the batches read.
module.exports = function registerBatchCategoryRoutes(api, { requireAuth, requireAdmin }) {
  const categories = batchCategories.map((category) => ({ ...category }));

  const problem = (body) => {
    if (typeof body.name !== 'string' || !body.name.trim()) return 'Category name is required';
    if (!isCount(body.maxMembers)) return 'Max members must be a whole number';
    if (!isCount(body.fees)) return 'Fees must be a whole number';
    return null;
  };

  api.get('/batch-categories', requireAuth, (req, res) => res.json(categories));

  api.post('/batch-categories', requireAuth, requireAdmin, (req, res) => {
    const body = req.body || {};
    const wrong = problem(body);
    if (wrong) return res.status(400).json({ message: wrong });
    if (categories.some((category) => category.name.toLowerCase() === body.name.trim().toLowerCase()))
      return res.status(400).json({ message: 'Category already exists' });
    const id = `cat-${crypto.randomBytes(6).toString('hex')}`;
    const category = { _id: id, id, name: body.name.trim(), maxMembers: body.maxMembers, fees: body.fees };
    categories.push(category);
    res.status(201).json(category);
  });

  api.put('/batch-categories/:id', requireAuth, requireAdmin, (req, res) => {
    const category = categories.find((candidate) => candidate.id === req.params.id);
    if (!category) return res.status(404).json({ message: 'Category not found' });
    const body = req.body || {};
    const wrong = problem(body);
    if (wrong) return res.status(400).json({ message: wrong });
    Object.assign(category, { name: body.name.trim(), maxMembers: body.maxMembers, fees: body.fees });
    res.json(category);
  });

  api.delete('/batch-categories/:id', requireAuth, requireAdmin, (req, res) => {
    const index = categories.findIndex((candidate) => candidate.id === req.params.id);
    if (index < 0) return res.status(404).json({ message: 'Category not found' });
    categories.splice(index, 1);
    res.json({ message: 'Category deleted' });
  });

  return categories;
};
