// The test build's engine check page (engine-check.html, never in the product): offers the engine
// facade to window checks, which either load the product module through it (`loadEngine`) or wrap
// their own module instance (`new Engine(module)`). The checks then go through the same TypeScript
// the application uses.
import { Engine } from '../engine';
import { loadEngine } from '../loadEngine';

declare global {
  interface Window {
    velmoFacade?: { Engine: typeof Engine; loadEngine: typeof loadEngine };
  }
}

window.velmoFacade = { Engine, loadEngine };
document.getElementById('root')?.setAttribute('data-ready', 'true');
