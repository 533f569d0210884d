import './zodConfig';
import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { App } from './App';
import { startApplication } from './startup/startApplication';
import { checkForUpdates } from './update/checkForUpdates';
import { startWorkspace } from '../workspace/session';
import { registerSessionWorkspaceCommands } from '../workspace/screensSession';
import './app.css';

void startWorkspace();

void startApplication(() => {
  registerSessionWorkspaceCommands(window.app!.commands);
  createRoot(document.getElementById('root')!).render(
    <StrictMode>
      <App />
    </StrictMode>,
  );
}).then(() => {
  // In the background: the user keeps working while an update downloads. Sessions driven over
  // WebDriver run the updater's steps themselves.
  if (!navigator.webdriver) void checkForUpdates();
});
