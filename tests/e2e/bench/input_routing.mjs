// What routing one pointer move costs in the application window (the product engine module):
// hover moves dispatched to the editor's surface, whose listener reads the surface's position,
// crosses into the engine once and lets the router hand the move to the select tool, against the
// same events dispatched to an element that does not listen; and the crossing with the router
// alone (the facade's input call). Rounds are taken in turn and medians compared, on an empty
// page and on a page of 10,000 rectangles (where the select tool's hover looks for the shape under
// the pointer).
// usage: xvfb-run -a -s "-screen 0 1600x1200x24" node tests/e2e/bench/input_routing.mjs [events per round]
import { withBenchApp } from '../lib/pointer-bench.mjs';

const perRound = Number(process.argv[2] ?? 5000);
await withBenchApp(async (session) => {
  const measure = (shapes) =>
    session.executeAsync(
      `const [shapes, perRound, done] = arguments;
       const editor = window.app.editor;
       window.app.stores.view.getState().setView('editor');
       const children = [];
       for (let i = 0; i < shapes; i++) {
         children.push({ id: 'r' + i, type: 'Rectangle', left: (i % 100) * 30, top: Math.floor(i / 100) * 30,
           width: 24, height: 24 });
       }
       editor.loadFromJSON({ id: 'doc', type: 'Doc', children: [{ id: 'p1', type: 'Page', name: 'Page 1', size: null, children }] });
       editor.setScale(1);
       editor.setOrigin(0, 0);
       editor.activateDefaultHandler();
       editor.flush();
       const screen = editor.surface.screen;
       const idle = document.createElement('div');
       document.body.appendChild(idle);
       const box = screen.getBoundingClientRect();
       const dispatched = (target) => {
         const start = performance.now();
         for (let i = 0; i < perRound; i++) {
           target.dispatchEvent(new PointerEvent('pointermove', { bubbles: true, pointerType: 'mouse', isPrimary: true,
             button: -1, buttons: 0, clientX: box.left + 100 + (i % 500), clientY: box.top + 300 }));
         }
         return ((performance.now() - start) / perRound) * 1000;
       };
       const called = () => {
         const start = performance.now();
         for (let i = 0; i < perRound; i++) editor.input(1, 100 + (i % 500), 300, -1, 0, 0);
         return ((performance.now() - start) / perRound) * 1000;
       };
       const frame = () => new Promise((r) => requestAnimationFrame(() => r()));
       (async () => {
         await frame();
         dispatched(screen);
         called();
         const routed = [], bare = [], direct = [];
         for (let round = 0; round < 9; round++) {
           routed.push(dispatched(screen));
           bare.push(dispatched(idle));
           direct.push(called());
           // Let the frame the moves asked for be drawn between rounds, not inside one.
           await frame();
         }
         idle.remove();
         const median = (list) => list.sort((a, b) => a - b)[list.length >> 1];
         done({ routed: median(routed), bare: median(bare), direct: median(direct) });
       })();`,
      [shapes, perRound],
    );
  const round2 = (value) => Math.round(value * 100) / 100;
  for (const shapes of [0, 10000]) {
    const r = await measure(shapes);
    console.log(
      JSON.stringify({
        shapes,
        perRound,
        routedUs: round2(r.routed),
        bareElementUs: round2(r.bare),
        routingUs: round2(r.routed - r.bare),
        facadeCallUs: round2(r.direct),
      }),
    );
  }
});
