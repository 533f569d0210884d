// The test build's engine check page (engine-check.html, never in the product): offers the
// documents facade to window checks, which bring their own engine module instance. The checks
// then go through the same TypeScript the application uses.
import { openDocument } from '../documents';

declare global {
  interface Window {
    velmoDocumentFacade?: { openDocument: typeof openDocument };
  }
}

window.velmoDocumentFacade = { openDocument };
document.getElementById('root')?.setAttribute('data-ready', 'true');
