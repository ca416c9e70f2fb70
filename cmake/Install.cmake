# Installing Kestrel as a desktop program.
