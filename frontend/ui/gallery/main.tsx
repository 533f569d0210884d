import { StrictMode, Suspense, lazy } from 'react';
import { createRoot } from 'react-dom/client';
import '../theme/theme.css';
import './gallery.css';
import { Gallery } from './Gallery';

// "?screen=workspace" shows the workspace screens instead of the kit's pages.
const workspace = new URLSearchParams(window.location.search).get('screen') === 'workspace';
// Loaded only then: it starts the workspace session of the page.
const WorkspaceStage = lazy(() => import('./WorkspaceStage'));

createRoot(document.getElementById('root')!).render(
  <StrictMode>
    {workspace ? (
      <Suspense>
        <WorkspaceStage />
      </Suspense>
    ) : (
      <Gallery />
    )}
  </StrictMode>,
);
