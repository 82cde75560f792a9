// The saves folder lives in IndexedDB: it is read back before main runs and written after each save
// (see BrowserPage.cpp). SDL keeps preferences under /libsdl.
Module.preRun = Module.preRun || [];
Module.preRun.push(function() {
  FS.mkdir('/libsdl');
  FS.mount(IDBFS, {}, '/libsdl');
  addRunDependency('saves');
  FS.syncfs(true, function(error) {
    if (error) console.warn('Saves could not be read from IndexedDB; starting afresh: ' + error);
    removeRunDependency('saves');
  });
});
