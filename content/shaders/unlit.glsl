// Solid surfaces in their own colour: colour, texture and vertex colour multiply, no light.
//! queue 2000
#ifdef VERTEX
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = MainTexUv(aUv);
    vColor = aColor;
    gl_Position = ObjectToClip(aPosition);
}
#endif
#ifdef FRAGMENT
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = texture(_MainTex, vUv) * _Color * vColor; }
#endif
