import './zodConfig';
import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { App } from './App';
import { startApplication } from './startup/startApplication';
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
  // WebDriver start the flow themselves, when they need it.
  if (!navigator.webdriver) void app.checkForUpdates();
});
