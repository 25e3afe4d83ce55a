// Presses that turn every lit cell of a 2-D FlipFlop board dark, by Gaussian
// elimination over GF(2): the tests' own solver, from the cells each press
// flips (crossOf), never from the program.
'use strict';

// lit: 16 booleans; crossOf(press): the cells that press flips. The presses
// to make, or null when no set of presses clears the board.
function pressesToClear(lit, crossOf) {
  const rows = lit.map((on, cell) => {
    const row = new Array(17).fill(0);
    for (let press = 0; press < 16; press++) if (crossOf(press).includes(cell)) row[press] = 1;
    row[16] = on ? 1 : 0;
    return row;
  });
  const pivots = [];
  let r = 0;
  for (let c = 0; c < 16 && r < 16; c++) {
    const p = rows.findIndex((row, i) => i >= r && row[c]);
    if (p < 0) continue;
    [rows[r], rows[p]] = [rows[p], rows[r]];
    rows.forEach((row, i) => { if (i !== r && row[c]) for (let k = c; k < 17; k++) row[k] ^= rows[r][k]; });
    pivots.push(c);
    r++;
  }
  if (!rows.slice(r).every((row) => row[16] === 0)) return null;
  const presses = [];
  pivots.forEach((c, i) => { if (rows[i][16]) presses.push(c); });
  return presses;
}

module.exports = {pressesToClear};
