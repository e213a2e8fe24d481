// The per-user folder of the web build: an IndexedDB-backed file system mounted at /userdata,
// loaded before the game starts and stored after every change to it, one store at a time.
// A change made while a store is running gets a store of its own right after it; a store that
// fails is reported in the game's log and the next change tries again.
Module['preRun'] = Module['preRun'] || [];
if (typeof Module['preRun'] === 'function') Module['preRun'] = [Module['preRun']];

Module['qvUserFiles'] = {
  mount: '/userdata',
  loaded: false,     // the saved files were read back (or there were none)
  loadError: null,   // why they could not be read: then nothing is stored, so nothing is lost
  storing: false,    // a store is running
  again: false,      // a change came in during the running store
  stores: 0,         // finished stores
  failures: 0,       // failed stores
  lastError: null,

  // Into the game's log (which echoes to the console), or the console alone before the game runs.
  report: function (text) {
    try {
      ccall('qv_user_files_report', null, ['string'], [text]);
    } catch (e) {
      err('[UserFiles] ' + text);
    }
  },

  changed: function () {
    var uf = Module['qvUserFiles'];
    if (!uf.loaded) return;
    if (uf.loadError) {
      uf.report('not stored in the browser: the saved files could not be read back (' + uf.loadError + ')');
      return;
    }
    if (uf.storing) {
      uf.again = true;
      return;
    }
    uf.storing = true;
    FS.syncfs(false, function (e) {
      uf.storing = false;
      if (e) {
        uf.failures++;
        uf.lastError = String(e && e.message ? e.message : e);
        uf.report('could not store the saved files in the browser (' + uf.lastError + '): the next save tries again');
      } else {
        uf.stores++;
      }
      if (uf.again) {
        uf.again = false;
        uf.changed();
      }
    });
  },
};

Module['preRun'].push(function () {
  var uf = Module['qvUserFiles'];
  try {
    FS.mkdir(uf.mount);
    FS.mount(IDBFS, {}, uf.mount);
  } catch (e) {
    uf.loadError = 'no browser storage: ' + e;
    uf.loaded = true;
    err('[UserFiles] ' + uf.loadError);
    return;
  }
  addRunDependency('qv-userfiles');
  FS.syncfs(true, function (e) {
    if (e) {
      uf.loadError = String(e && e.message ? e.message : e);
      err('[UserFiles] could not read the saved files from the browser: ' + uf.loadError);
    }
    uf.loaded = true;
    removeRunDependency('qv-userfiles');
  });
});
