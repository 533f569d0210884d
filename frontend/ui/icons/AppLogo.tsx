// The logo mark: a small hand-drawn diagram — nine boxes joined by one black pen stroke, the seventh
// box highlighted. Fixed colours: it looks the same in light and dark mode.
const GREEN = { fill: '#D6F1DF', stroke: '#30A46C' };
const YELLOW = { fill: '#FFF394', stroke: '#E5484D' };
const outline = {
  strokeWidth: 12,
  strokeLinecap: 'round',
  strokeLinejoin: 'round',
  strokeMiterlimit: 10,
} as const;

// A box as a slightly uneven quadrilateral; the outline wobbles a little off the fill, as a pen would.
function box(x: number, y: number, w: number, h: number, wobble: number): string {
  return `M${x + wobble} ${y}L${x + w} ${y + wobble}L${x + w - wobble} ${y + h}L${x} ${y + h - wobble}Z`;
}

const CELLS: ReadonlyArray<readonly [number, number]> = [
  [28, 28],
  [104, 28],
  [180, 28],
  [28, 104],
  [104, 104],
  [180, 104],
  [28, 180],
  [104, 180],
  [180, 180],
];

export function AppLogo({ size = 832 }: { size?: number | string }) {
  return (
    <svg
      xmlns="http://www.w3.org/2000/svg"
      width={size}
      height={size}
      viewBox="0 0 256 256"
      fill="none"
      data-slot="app-logo"
      aria-hidden="true"
    >
      <path
        d="M76 52C120 40 150 64 204 52M52 76c-8 40 10 60 0 104M128 76c12 36-10 52 0 104M204 128c-40 10-60-8-100 0"
        stroke="#000"
        {...outline}
      />
      {CELLS.map(([x, y], index) => {
        const colours = index === 6 ? YELLOW : GREEN;
        return (
          <g key={index}>
            <path d={box(x, y, 48, 48, 2)} fill={colours.fill} />
            <path d={box(x - 1, y + 1, 49, 47, 3)} stroke={colours.stroke} {...outline} />
          </g>
        );
      })}
    </svg>
  );
}
