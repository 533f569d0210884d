// The bare start page the launch bench compares the program with: the product's name and a line
// in the interface's faces, drawn once those faces have loaded, as the program waits for them
// before its first frame. It marks the points of the page's timeline the bench reads.
const SAMPLE = 'Eng123한글中文ひらがな🙂🙏🏻';
const FACES = [
  [400, 'Regular'],
  [500, 'Medium'],
  [600, 'SemiBold'],
];

const rules = FACES.map(
  ([weight, word]) =>
    `@font-face {\n  font-family: 'Inter';\n  font-style: normal;\n  font-weight: ${weight};\n  src: url('./fonts/Inter-${word}.ttf') format('truetype');\n}`,
).join('\n');
const style = document.createElement('style');
style.type = 'text/css';
style.textContent = rules;
document.head.append(style);

try {
  await Promise.all(FACES.map(([weight]) => document.fonts.load(` ${weight} 1em 'Inter'`, SAMPLE)));
} catch (error) {
  console.error('Failed to load fonts', error);
}
performance.mark('velmo:interface-fonts-loaded');
document.getElementById('root').innerHTML =
  '<h1 style="font-weight: 600">Velmo</h1><p style="font-weight: 500">Drafts</p><p>No drawings yet</p>';
requestAnimationFrame(() => {
  for (const name of ['velmo:first-render', 'velmo:app-ready', 'velmo:fonts-loaded']) performance.mark(name);
});
