import './zodConfig';
import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { App } from './App';
import { startApplication } from './startup/startApplication';
import { checkForUpdates } from './update/checkForUpdates';
import '../ui/theme/theme.css';
import './app.css';

void startApplication(() =>
  createRoot(document.getElementById('root')!).render(
    <StrictMode>
      <App />
    </StrictMode>,
  ),
).then((app) => {
  // In the background: the user keeps working while an update downloads. Sessions driven over
  // WebDriver run the updater's steps themselves.
  if (!navigator.webdriver)
    void checkForUpdates({
      // The update flow asks its own question when the save fails.
      ensureSave: () => app.saves.save().then((outcome) => outcome !== 'failed'),
    });
});
