// The shared scenarios and the method's page in WebKitGTK, the engine of
// Safari: its MiniBrowser through WebKitWebDriver, on an Xvfb display of
// the tests' own (engine-tests.mjs).
import { lessonIn, loadErrorsIn, scenariosIn } from "./engine-tests.mjs";
import { launchWebKit, webkitLoadErrors } from "./engines.mjs";

scenariosIn("webkit", launchWebKit);
lessonIn("webkit", launchWebKit);
loadErrorsIn("webkit", (language, url) => webkitLoadErrors({ language, url }));
