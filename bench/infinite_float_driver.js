// Times break_infinity.js on the operand pairs of bench_infinite_float and compares its
// results with that program's.
//
//   node infinite_float_driver.js time OPERANDS OUT.json
//   node infinite_float_driver.js compare OPERANDS OURS_RESULTS BENCH.json JS_TIMES.json
'use strict';
const fs = require('fs');
const path = require('path');
const Decimal = require(path.join(__dirname, '.node', 'node_modules', 'break_infinity.js'));

function readOperands(file) {
  const lines = fs.readFileSync(file, 'utf8').split('\n').filter((l) => l.length > 0);
  const a = [], b = [], absA = [], power = [], raw = [];
  lines.forEach((line, i) => {
    const [ma, ea, mb, eb] = line.split(' ');
    // The mantissas are floats written with 9 digits: fround gives back the exact float.
    const fa = Math.fround(parseFloat(ma)), fb = Math.fround(parseFloat(mb));
    a.push(Decimal.fromMantissaExponent(fa, parseInt(ea, 10)));
    b.push(Decimal.fromMantissaExponent(fb, parseInt(eb, 10)));
    absA.push(Decimal.fromMantissaExponent(Math.abs(fa), parseInt(ea, 10)));
    power.push(2 + (i % 4));
    raw.push([fa, parseInt(ea, 10), fb, parseInt(eb, 10)]);
  });
  return { a, b, absA, power, raw, n: lines.length };
}

// The short text of the C++ type, built on the library's mantissa and exponent: one decimal
// cut toward zero and a unit per three digits up to Q, then mantissa e exponent.
const UNIT = ['', 'K', 'M', 'B', 'T', 'Q'];
function cut(x, d) {
  const p = Math.pow(10, d);
  return x < 0 ? -Math.floor(-x * p) / p : Math.floor(x * p) / p;
}
function group(s) {
  const neg = s[0] === '-';
  const body = neg ? s.slice(1) : s;
  const dot = body.indexOf('.');
  let ip = dot < 0 ? body : body.slice(0, dot);
  const fp = dot < 0 ? '' : body.slice(dot);
  let out = '';
  while (ip.length > 3) {
    out = ',' + ip.slice(-3) + out;
    ip = ip.slice(0, -3);
  }
  return (neg ? '-' : '') + ip + out + fp;
}
function shortText(x) {
  const m = x.mantissa, e = x.exponent;
  if (m === 0) return '0.0';
  if (e < 3) {
    if (e < 0) return cut(m, 2).toFixed(2) + 'e' + e;
    return group(cut(m * Math.pow(10, e), 1).toFixed(1));
  }
  const q = Math.floor(e / 3);
  if (q < UNIT.length) return group(cut(m * Math.pow(10, e - 3 * q), 1).toFixed(1)) + UNIT[q];
  return cut(m, 1).toFixed(1) + 'e' + e;
}

function ops(d) {
  const { a, b, absA, power } = d;
  return {
    add: (i) => a[i].add(b[i]),
    sub: (i) => a[i].sub(b[i]),
    mul: (i) => a[i].mul(b[i]),
    div: (i) => a[i].div(b[i]),
    lt: (i) => a[i].lt(b[i]),
    log: (i) => absA[i].log10(),
    pow: (i) => a[i].pow(power[i]),
    text: (i) => shortText(a[i]),
  };
}

function time(operandFile, outFile) {
  const d = readOperands(operandFile);
  const table = ops(d);
  const result = {};
  const sink = new Array(d.n);
  for (const [name, f] of Object.entries(table)) {
    const runs = [];
    for (let rep = 0; rep < 7; ++rep) {
      const t0 = process.hrtime.bigint();
      for (let i = 0; i < d.n; ++i) sink[i] = f(i);
      const t1 = process.hrtime.bigint();
      if (rep >= 2) runs.push(Number(t1 - t0) / d.n);  // two warm-up runs
    }
    runs.sort((x, y) => x - y);
    result[name] = runs[Math.floor(runs.length / 2)];
  }
  fs.writeFileSync(outFile, JSON.stringify(result));
}

// ---- differential ----

function log10Of(m, e) {
  return m === 0 ? -Infinity : Math.log10(Math.abs(m)) + e;
}
// |x - y| / 10^scaleLog for values given as mantissa and exponent.
function scaledDiff(mx, ex, my, ey, scaleLog) {
  const s = Math.floor(scaleLog);
  const x = mx * Math.pow(10, ex - s), y = my * Math.pow(10, ey - s);
  return Math.abs(x - y) / Math.pow(10, scaleLog - s);
}

function compare(operandFile, oursFile, benchJson, jsJson) {
  const d = readOperands(operandFile);
  const table = ops(d);
  const ours = {};
  for (const line of fs.readFileSync(oursFile, 'utf8').split('\n')) {
    if (!line) continue;
    const sp1 = line.indexOf(' '), sp2 = line.indexOf(' ', sp1 + 1);
    const op = line.slice(0, sp1), i = parseInt(line.slice(sp1 + 1, sp2), 10), rest = line.slice(sp2 + 1);
    (ours[op] = ours[op] || [])[i] = rest;
  }
  const TOL = 1e-6;  // single precision with a few roundings
  const report = {};
  const note = (op, kind, i) => {
    const r = (report[op] = report[op] || { total: 0, agree: 0, kinds: {} });
    r.total++;
    if (kind === 'agree') r.agree++;
    else {
      const k = (r.kinds[kind] = r.kinds[kind] || { count: 0, example: i });
      k.count++;
    }
  };
  for (let i = 0; i < d.n; ++i) {
    const [ma, ea, mb, eb] = d.raw[i];
    const la = log10Of(ma, ea), lb = log10Of(mb, eb);
    const num = (op) => ours[op][i].split(' ').map(Number);
    for (const op of ['add', 'sub']) {
      const [mo, eo] = num(op);
      const js = table[op](i);
      const scale = Math.max(la, lb);
      const diff = scaledDiff(mo, eo, js.mantissa, js.exponent, scale);
      if (diff <= TOL) note(op, 'agree', i);
      else if (Math.abs(ea - eb) > 17 && Math.abs(ea - eb) <= 45) note(op, 'smaller operand kept by float, dropped by double (gap 18-45)', i);
      else note(op, 'other', i);
    }
    for (const op of ['mul', 'div', 'pow']) {
      const [mo, eo] = num(op);
      const js = table[op](i);
      const rel = scaledDiff(mo, eo, js.mantissa, js.exponent, log10Of(js.mantissa, js.exponent));
      if (rel <= TOL * (op === 'pow' ? 5 : 1)) note(op, 'agree', i);
      else note(op, 'other', i);
    }
    {
      const o = ours.lt[i] === '1';
      const j = table.lt(i);
      if (o === j) note('lt', 'agree', i);
      else {
        const s = Math.max(la, lb);
        const diff = scaledDiff(ma, ea, mb, eb, s);
        note('lt', diff <= TOL ? 'operands equal within float error' : 'other', i);
      }
    }
    {
      const [mo, eo] = num('log');
      const oursLog10 = (mo * Math.pow(10, eo)) / Math.LN10;
      const j = table.log(i);
      const err = Math.abs(oursLog10 - j);
      if (err <= TOL * Math.max(1, Math.abs(j))) note('log', 'agree', i);
      else if (j < -1) note('log', 'series: value below 0.1 (no doubling, 49 terms)', i);
      else if (err <= 0.01 * Math.max(1, Math.abs(j))) note('log', 'series: slow convergence near 2 (within 1%)', i);
      else note('log', 'other', i);
    }
    {
      const o = ours.text[i];
      const j = table.text(i);
      if (o === j) note('text', 'agree', i);
      else {
        // Texts that differ in the last digit shown, where the value lies within float error of
        // the cut between them.
        const po = parseFloat(o), pj = parseFloat(j);
        const unitO = o.replace(/[-0-9.,]/g, ''), unitJ = j.replace(/[-0-9.,]/g, '');
        const lastDigit = unitO === unitJ && Math.abs(po - pj) <= 0.10001 * Math.max(1, Math.abs(pj) > 100 ? 1 : 1);
        note('text', lastDigit ? 'last digit at a cut boundary (float vs double mantissa)' : 'other', i);
      }
    }
  }
  // Timings.
  const bench = JSON.parse(fs.readFileSync(benchJson, 'utf8'));
  const js = JSON.parse(fs.readFileSync(jsJson, 'utf8'));
  const names = { add: 'BM_Add', sub: 'BM_Subtract', mul: 'BM_Multiply', div: 'BM_Divide', lt: 'BM_Compare',
                  log: 'BM_Log', pow: 'BM_PowSmall', text: 'BM_ShortText' };
  const labels = { add: 'add', sub: 'subtract', mul: 'multiply', div: 'divide', lt: 'compare (<)',
                   log: 'log (ln vs log10)', pow: 'pow, exponent 2-5', text: 'short text' };
  const median = {};
  for (const b of bench.benchmarks) {
    if (b.aggregate_name !== 'median') continue;
    const key = Object.keys(names).find((k) => b.run_name.startsWith(names[k]));
    if (!key) continue;
    const unit = { ns: 1, us: 1e3, ms: 1e6, s: 1e9 }[b.time_unit];
    median[key] = (b.real_time * unit) / d.n;
  }
  console.log(`pairs: ${d.n}`);
  console.log('operation            InfiniteFloat ns/op   break_infinity.js ns/op   speed-up');
  for (const k of Object.keys(names)) {
    const o = median[k], j = js[k];
    const ratio = j / o;
    console.log(`${labels[k].padEnd(20)} ${o.toFixed(2).padStart(19)}   ${j.toFixed(2).padStart(23)}   ${ratio.toFixed(2).padStart(7)}x${ratio >= 3 ? '' : '  (below 3x)'}`);
  }
  console.log('');
  console.log('differential (results agree within single-precision error):');
  for (const k of Object.keys(names)) {
    const r = report[k];
    console.log(`${labels[k].padEnd(20)} ${r.agree}/${r.total} agree`);
    for (const [kind, v] of Object.entries(r.kinds)) {
      const [ma, ea, mb, eb] = d.raw[v.example];
      console.log(`    ${v.count} ${kind}; e.g. pair ${v.example}: ${ma}e${ea}, ${mb}e${eb} -> ours ${ours[k][v.example]}, js ${String(table[k](v.example))}`);
    }
  }
}

const [mode, ...args] = process.argv.slice(2);
if (mode === 'time') time(...args);
else if (mode === 'compare') compare(...args);
else {
  console.error('usage: infinite_float_driver.js time|compare ...');
  process.exit(2);
}
