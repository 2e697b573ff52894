// Demo data of the administration console: more accounts of every role,
// batch categories, and two years of monthly registrations for the
// statistics. KORVANI_DEV_LARGE_USERS=1 adds 10,000 generated accounts (for
// paging through long lists); =STUDENT (or another role) makes them all of that role.
'use strict';

const firstNames = ['Aarav', 'Diya', 'Kabir', 'Isha', 'Rohan', 'Anaya', 'Vihaan', 'Sara', 'Arjun', 'Myra', 'Dev', 'Kiara'];
const lastNames = ['Sharma', 'Iyer', 'Khan', 'Patel', 'Reddy', 'Das', 'Menon', 'Gupta', 'Nair', 'Bose'];
const roles = ['STUDENT', 'STUDENT', 'STUDENT', 'STUDENT', 'STUDENT', 'STUDENT', 'TUTOR', 'MENTOR'];

// Accounts beside the four that sign in: a few of each role, their
// passwords unknown (as for accounts the console creates).
function extraUsers(count, prefix, onlyRole) {
  const users = [];
  for (let n = 0; n < count; n++) {
    const role = onlyRole || roles[n % roles.length];
    const name = `${firstNames[n % firstNames.length]} ${lastNames[Math.floor(n / firstNames.length) % lastNames.length]}`;
    users.push({
      _id: `${prefix}-${n + 1}`, name: count > 100 ? `${name} ${n + 1}` : name,
      email: `${prefix}${n + 1}@korvani.test`, password: null, role,
      // Every seventh account has no phone number.
      ...(n % 7 === 6 ? {} : { phone: `+9198765${String(10000 + n).slice(-5)}` }),
    });
  }
  return users;
}

const largeUserCount = 10000;

// `large`: "1" for 10,000 accounts of every role, a role ("STUDENT") for
// 10,000 of that role alone; anything else for the few.
function seedUsers(large) {
  if (large === '1') return extraUsers(largeUserCount, 'u-many');
  if (['STUDENT', 'TUTOR', 'MENTOR', 'ADMIN'].includes(large)) return extraUsers(largeUserCount, 'u-many', large);
  return extraUsers(24, 'u-more');
}

const batchCategories = [
  { _id: 'cat-1', id: 'cat-1', name: 'Regular', maxMembers: 30, fees: 2500 },
  { _id: 'cat-2', id: 'cat-2', name: 'Small Group', maxMembers: 8, fees: 4500 },
  { _id: 'cat-3', id: 'cat-3', name: 'One to One', maxMembers: 1, fees: 9000 },
];

// Registrations per month from January 2024 to December 2025: students
// growing through each school year, a few tutors.
function registrationTrends() {
  const trends = {};
  for (let i = 0; i < 24; i++) {
    const year = 2024 + Math.floor(i / 12);
    const month = (i % 12) + 1;
    const season = [4, 5, 6, 9].includes(month) ? 2 : 1;
    trends[`${year}-${String(month).padStart(2, '0')}`] = {
      student: Math.round((18 + i * 4 + ((i * 37) % 23)) * season),
      tutor: 1 + (i % 4),
    };
  }
  return trends;
}

module.exports = { seedUsers, largeUserCount, batchCategories, registrationTrends };
