// Writes core_numbers.tsv: doubles (as IEEE bit patterns in hex) with what Node prints for
// String(x), x.toFixed(0), x.toFixed(2), x.toFixed(7) and Math.round(x). Deterministic; rerun with
//   node frontend/engine/tests/data/core_numbers.gen.mjs > frontend/engine/tests/data/core_numbers.tsv
let state = 0x9e3779b9;
const next32 = () => {
  state ^= state << 13; state >>>= 0;
  state ^= state >>> 17;
  state ^= state << 5; state >>>= 0;
  return state;
};
const view = new DataView(new ArrayBuffer(8));
const fromBits = (hi, lo) => { view.setUint32(0, hi); view.setUint32(4, lo); return view.getFloat64(0); };
const bits = (x) => { view.setFloat64(0, x); return view.getUint32(0).toString(16).padStart(8, '0') + view.getUint32(4).toString(16).padStart(8, '0'); };

const values = [
  0, -0, 1, -1, 0.1, 0.2, 0.1 + 0.2, 0.3, 1 / 3, 2 / 3, 1e21, 1e21 - 65536, 999999999999999900000, 1e-7, 1.5e-7, 1e-6, 1.5e-6,
  0.000001, 0.0000015, 5e-324, -5e-324, 1.7976931348623157e308, 2.2250738585072014e-308, 2.225073858507201e-308,
  2 ** 53, 2 ** 53 - 1, 2 ** 53 + 2, -(2 ** 53), 2 ** 63, 2 ** 64, 1e15, 1e16, 1e17, 123456789012345680000, 0.5, 1.5, 2.5,
  -0.5, -1.5, -2.5, 1.005, 1.45, 1.55, 8.345, 123.456, 99.995, 1e20, 9.5, 0.49999999999999994, 4503599627370495.5,
  4503599627370497, -4503599627370495.5, 1e300 * 10, 5e-7, 123e-20, 1.2345678901234567, 100, 1e100, 12.34, -12.345,
  0.045, 1.0000000000000002, 0.9999999999999999, 9007199254740993, 295147905179352830000, 4.35, 0.615, 10.235,
];
for (let e = -1074; e <= 1023; e += 3) values.push(2 ** e);
for (let e = -330; e <= 310; e += 1) values.push(Number('1e' + e), Number('9.999999999999999e' + e));
for (let i = 0; i < 900; i++) {
  const x = fromBits(next32(), next32());
  if (Number.isFinite(x)) values.push(x);
}
for (let i = 0; i < 900; i++) values.push((next32() % 2000000 - 1000000) / 100);
for (let i = 0; i < 900; i++) values.push((next32() / 4294967296) * 10 ** ((next32() % 40) - 12));
for (let i = 0; i < 300; i++) values.push((next32() % 1000) / 10 + (next32() % 1000) / 100);
for (let i = 0; i < 300; i++) values.push((next32() % 20001 - 10000) / 1000 + 0.0005);

const lines = values.map((x) =>
  [bits(x), String(x), x.toFixed(0), x.toFixed(2), x.toFixed(7), String(Math.round(x))].join('\t'));
process.stdout.write(lines.join('\n') + '\n');
