package com.wrenlib;

import com.wrenlib.host.Backends;

/** The UI builder's host services: listing the templates directory. */
public final class wrUIKit {
    private wrUIKit() {}

    /** What the static methods do, per backend. */
    public interface Service {
        String getPathsForAllTemplates(String path);
    }

    /**
     * JSON text of an object whose member "files" is an array of the paths of every file in the
     * directory, each usable to read that file; null when the directory cannot be listed.
     */
    public static String getPathsForAllTemplates(String path) {
        final Service s = Backends.find(Service.class);
        return s != null ? s.getPathsForAllTemplates(path) : null;
    }
}
